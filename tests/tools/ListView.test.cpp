// The item strip: cell sizes, selection tint, locked cells, touches outside, slides.
#include "game/tools/ListView.h"

#include "engine/Sprite.h"
#include "game/ads/VideoFailView.h"
#include "tests/tools/ToolStage.h"

using namespace vg;

namespace {

// Counts its clicks and carries a child named "icon", whose colour the tests read to see which
// cell is selected.
class Cell : public ListIconView {
  public:
    GE_CREATE(Cell)
    void onClick() override { ++clicks; }
    // Leaving lockName empty gives a cell that can be clicked; the locked-cell test passes a name
    // and a number instead.
    static Cell* make(float w, float h, const std::string& lockName = "", int num = 1) {
        Cell* cell = create();
        cell->setAnchorPoint(ge::Vec2(0.5f, 0.5f));
        cell->setContentSize(ge::Size(w, h));
        ge::Sprite* icon = ge::Sprite::create();
        icon->setName("icon");
        cell->addChild(icon);
        cell->setIconName(lockName);
        cell->setIconNum(num);
        cell->retain();  // the reference the strip takes over
        return cell;
    }
    int clicks = 0;
};

// Builds by hand the layout the list works in: a UI node holding "bg" and "quyu".
class Strip : public ListView {
  public:
    GE_CREATE(Strip)
    bool init() override {
        if (!ListView::init()) return false;
        ge::Node* ui = ge::Node::create();
        ui->setContentSize(ge::Size(768, 1024));
        addChild(ui);
        setUINode(ui);
        ToolStage::box(ui, "bg", 0, 600, 0, 168, 1024);
        // This box sets the size across the scroll: cells come out 140 wide in a vertical strip
        // and 800 tall in a horizontal one.
        ToolStage::box(ui, "quyu", 0, 620, 100, 140, 800);
        return true;
    }
};

struct ListViewTest : ToolStage {
    Strip* strip = nullptr;
    std::vector<ListIconView*> icons;
    void SetUp() override {
        ToolStage::SetUp();
        strip = Strip::create();
        scene()->addChild(strip);
    }
    // The cast holds because the tests fill icons from Cell::make alone; the index is not checked.
    Cell* cell(size_t i) { return static_cast<Cell*>(icons[i]); }
    void fill(LIST_DIRECTION direction = LIST_VERTICAL) {
        // The strip receives the address of the fixture's own vector, so a test assigns icons
        // first and then calls fill() to show the new set.
        strip->addIconView(&icons, direction);
        game.step(0.05f);
    }
    // The world centre of the cell that holds icon i.
    ge::Vec2 centreOfIcon(size_t i) { return GameHarness::centreOf(icons[i]); }
};

TEST_F(ListViewTest, CellsAreAtLeastOneHundredAcrossTheScroll) {
    icons = {Cell::make(90, 80), Cell::make(90, 140)};
    fill(LIST_VERTICAL);
    // The cell is 80 tall and is raised to 100, while the next one keeps its 140. The width is
    // that of "quyu", not the icon's 90.
    EXPECT_EQ(strip->getIconSize(0), ge::Size(140, 100));
    EXPECT_EQ(strip->getIconSize(1), ge::Size(140, 140));
    // An index past the end or below zero yields an empty size.
    EXPECT_EQ(strip->getIconSize(2), ge::Size(0, 0));
    EXPECT_EQ(strip->getIconSize(-1), ge::Size(0, 0));
    icons = {Cell::make(80, 90), Cell::make(130, 90)};
    fill(LIST_HORIZONTAL);
    // Scrolling sideways swaps the roles: the width 80 is raised to 100, 130 stays, and the height
    // is the full 800.
    EXPECT_EQ(strip->getIconSize(0), ge::Size(100, 800));
    EXPECT_EQ(strip->getIconSize(1), ge::Size(130, 800));
}

TEST_F(ListViewTest, TapSelectsTintsGreyAndWhitensTheOthers) {
    icons = {Cell::make(100, 100), Cell::make(100, 100), Cell::make(100, 100)};
    // The third cell opts out of the tint, so its tap must still count as a click and still whiten
    // the cell selected before.
    cell(2)->setIsClickEffect(false);
    fill();
    const ge::Vec2 second = centreOfIcon(1);
    game.tap(second);
    EXPECT_EQ(cell(1)->clicks, 1);
    EXPECT_EQ(cell(1)->getChildByName("icon")->getColor(), ge::Color3B::GRAY);
    EXPECT_EQ(cell(0)->getChildByName("icon")->getColor(), ge::Color3B::WHITE);
    game.step(0.4f);
    game.tap(centreOfIcon(2));
    EXPECT_EQ(cell(2)->clicks, 1);
    EXPECT_EQ(cell(2)->getChildByName("icon")->getColor(), ge::Color3B::WHITE)
        << "click effect off keeps its colours";
    EXPECT_EQ(cell(1)->getChildByName("icon")->getColor(), ge::Color3B::WHITE);
}

TEST_F(ListViewTest, LockedCellOpensTheOfferAndKeepsTheSelection) {
    icons = {Cell::make(100, 100), Cell::make(100, 100, "icon_makeup_kouhong", 2)};
    fill();
    game.tap(centreOfIcon(0));
    game.step(0.4f);
    game.tap(centreOfIcon(1));
    // The tap never reaches onClick, the first cell keeps its grey, and the host gets one request
    // for a video.
    EXPECT_EQ(cell(1)->clicks, 0);
    EXPECT_EQ(cell(0)->getChildByName("icon")->getColor(), ge::Color3B::GRAY);
    EXPECT_EQ(cell(1)->getChildByName("icon")->getColor(), ge::Color3B::WHITE);
    EXPECT_EQ(game.host().count("addRewardVideo"), 1);
}

TEST_F(ListViewTest, TouchOutsideTheAreaIsNotClaimed) {
    icons = {Cell::make(100, 100)};
    fill();
    // x = 100 lies far to the left of "quyu", which begins at 620.
    ge::Touch outside(1, {100, 500});
    EXPECT_FALSE(strip->onTouchBegan(&outside, nullptr));
    ge::Touch inside(2, centreOfIcon(0));
    EXPECT_TRUE(strip->onTouchBegan(&inside, nullptr));
    // The same inside touch is offered again, so visibility is the one thing that has changed.
    strip->setVisible(false);
    EXPECT_FALSE(strip->onTouchBegan(&inside, nullptr)) << "a hidden strip lets touches by";
}

TEST_F(ListViewTest, HideDuringTheSlideInSendsTheStripBack) {
    icons = {Cell::make(100, 100)};
    fill();
    ge::Node* ui = strip->getUINode();
    strip->onListVisible(true);
    // 168 is the width of "bg", which starts at 600: moved by that much, its left edge sits at
    // 768, the width of the UI node.
    EXPECT_FLOAT_EQ(ui->getPositionX(), 168.f) << "first show starts from the hidden side";
    game.step(0.25f);
    EXPECT_LT(ui->getPositionX(), 168.f);
    // Called while the slide in is still under way; the hide has to win, or the strip would settle
    // at 0 and stay visible.
    strip->onListVisible(false);
    game.step(0.65f);
    EXPECT_NEAR(ui->getPositionX(), 168.f, 1e-3);
    EXPECT_FALSE(strip->isVisible());
    strip->onListVisible(true);
    EXPECT_NEAR(ui->getPositionX(), 168.f, 1e-3) << "later shows start where the hide left";
    game.step(0.55f);
    EXPECT_NEAR(ui->getPositionX(), 0.f, 1e-3);
}

TEST_F(ListViewTest, RefillReleasesTheOldCells) {
    icons = {Cell::make(100, 100)};
    // The test's own reference keeps the old cell alive after the strip lets go, so its count can
    // still be read; the release at the end balances it.
    icons[0]->retain();
    fill();
    ListIconView* old = icons[0];
    const unsigned held = old->getReferenceCount();
    icons = {Cell::make(100, 100), Cell::make(100, 100)};
    fill();
    // Asks for a drop in the count and not for an exact number, so it does not depend on how many
    // references the strip and its table hold.
    EXPECT_LT(old->getReferenceCount(), held);
    // The old list had no index 1, so a cell there shows that the table took the new contents.
    EXPECT_EQ(strip->getTableView()->cellAtIndex(1) != nullptr, true);
    old->release();
}

}  // namespace
