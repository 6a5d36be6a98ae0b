// The paged tool bar: swipe thresholds, bounces at the ends, dots, the first scroll and
// the page hook.
#include "game/tools/MoveToolView.h"
#include "game/shell/ScreenFit.h"

#include "engine/Sprite.h"
#include "tests/tools/ToolStage.h"

using namespace vg;

namespace {

// Lays out three pages and records what the base class reports: page changes in decoded, drag
// requests in drops and taps in clicks.
class Paged : public MoveToolView {
  public:
    GE_CREATE(Paged)
    bool init() override {
        if (!MoveToolView::init()) return false;
        ge::Node* ui = ge::Node::create();
        ui->setContentSize(ge::Size(768, 1024));
        addChild(ui);
        setUINode(ui);
        ToolStage::box(ui, "bg", 0, 0, 0, 768, 200);
        ge::Node* tool = ge::Node::create();
        tool->setName("tool");
        ui->addChild(tool);
        for (int i = 1; i <= 3; ++i) {
            // Pages sit 768 apart at x = 0, 768 and 1536, so page n is in view when the tool node
            // stands at -(n - 1) * 768.
            ge::Node* page =
                ToolStage::box(tool, "tool" + std::to_string(i), 0, (i - 1) * 768.f, 0, 0, 0);
            ToolStage::box(page, "brush" + std::to_string(i), i, 300, 50, 100, 100);
        }
        setMaxPage(3);
        return true;
    }
    void onDecodePage() override { decoded.push_back(getCurrentPage()); }
    // The comma counts the request first and then returns startsDrag, so refused drags are counted
    // as well.
    bool onToolDropBegan(ge::Touch* touch) override { return ++drops, startsDrag; }
    void onToolClick(ge::Touch* touch) override { ++clicks; }
    std::vector<int> decoded;
    int drops = 0, clicks = 0;
    bool startsDrag = false;
};

// A 700-point wide window makes w / 7 exactly 100.
struct PagedTest : ToolStage {
    PagedTest() : ToolStage(narrowWindow()) {}
    static HarnessOptions narrowWindow() {
        HarnessOptions options;
        options.width = 700;
        return options;
    }
    Paged* bar = nullptr;
    ge::Node* tool() { return bar->getToolNode(); }
    void SetUp() override {
        ToolStage::SetUp();
        bar = Paged::create();
        scene()->addChild(bar);
        // Starts the opening scroll; the step after it outlasts that scroll, so each test begins
        // at rest on page 1.
        bar->onInitPage(false);
        game.step(1.3f);
    }
    // The default y of 20 is on "bg" but under the tools, which start at 50, so a plain swipe does
    // not begin on a tool.
    void swipe(float dx, float y = 20.f) {
        press({350, y}, {350 + dx, y});
        game.step(0.25f);
    }
};

TEST_F(PagedTest, FirstBuildRunsFromTheLastPageWithoutThePageHook) {
    Paged* fresh = Paged::create();
    scene()->addChild(fresh);
    fresh->onInitPage(false);
    // Page 3 of 3 is at -2 * 768 = -1536; the bar then runs back to page 1 at 0.
    EXPECT_FLOAT_EQ(fresh->getToolNode()->getPositionX(), -2.f * 768.f);
    game.step(0.6f);
    EXPECT_GT(fresh->getToolNode()->getPositionX(), -2.f * 768.f);
    EXPECT_LT(fresh->getToolNode()->getPositionX(), 0.f);
    game.step(0.65f);
    EXPECT_NEAR(fresh->getToolNode()->getPositionX(), 0.f, 1e-3);
    // The scroll passes over the other pages, yet none of them is reported through onDecodePage.
    EXPECT_TRUE(fresh->decoded.empty());
    EXPECT_EQ(fresh->getDropType(), TOOL_DROP_PULL) << "paged bars pull tools out";
}

TEST_F(PagedTest, SwipeMustBeLongerThanASeventhOfTheWindow) {
    // Exactly 100 is not longer than 700 / 7, so the page stays; one point more turns it.
    swipe(-100.f);
    EXPECT_EQ(bar->getCurrentPage(), 1);
    swipe(-101.f);
    EXPECT_EQ(bar->getCurrentPage(), 2);
    EXPECT_NEAR(tool()->getPositionX(), -768.f, 1e-3);
    swipe(-300.f);
    EXPECT_EQ(bar->getCurrentPage(), 3);
    swipe(-300.f);  // last page: bounces back
    EXPECT_EQ(bar->getCurrentPage(), 3);
    EXPECT_NEAR(tool()->getPositionX(), -2.f * 768.f, 1e-3);
    swipe(300.f);
    swipe(300.f);
    swipe(300.f);  // first page: bounces back
    EXPECT_EQ(bar->getCurrentPage(), 1);
    // Six swipes go past the threshold but four entries appear: the bounces at page 3 and page 1
    // do not call the hook.
    EXPECT_EQ(bar->decoded, (std::vector<int>{2, 3, 2, 1}));
}

TEST_F(PagedTest, BarFollowsTheFingerAndSideSwipeOnAToolPagesInsteadOfDragging) {
    down({320, 60});  // on "brush1"
    move({250, 70});
    // The finger went from 320 to 250, and the bar moves by the same 70 points.
    EXPECT_NEAR(tool()->getPositionX(), -70.f, 1e-3);
    move({120, 70});
    // In all 200 points left and 10 up: past the 100 needed to page, far short of a pull, so
    // neither drag nor click may follow.
    up({120, 70});
    game.step(0.25f);
    EXPECT_EQ(bar->getCurrentPage(), 2);
    EXPECT_EQ(bar->drops, 0);
    EXPECT_EQ(bar->clicks, 0);
}

TEST_F(PagedTest, ShortTouchOnAToolClicksAndSettlesBack) {
    // 20 points sideways is too short to page and still counts as a tap; the small shift of the
    // bar has to be undone afterwards.
    press({320, 60}, {340, 60});
    EXPECT_EQ(bar->clicks, 1);
    game.step(0.25f);
    EXPECT_EQ(bar->getCurrentPage(), 1);
    EXPECT_NEAR(tool()->getPositionX(), 0.f, 1e-3);
}

TEST_F(PagedTest, DragStartingMidSwipeSnapsTheBarBack) {
    bar->startsDrag = true;
    // The upward pull distance is 60 times this scale, so the test asks for the factor instead of
    // fixing a number.
    const float s = ScreenFit::getScreenSmallScale(768, 1024);
    down({320, 60});
    move({280, 60});
    EXPECT_NEAR(tool()->getPositionX(), -40.f, 1e-3);
    // The finger keeps its x and rises by exactly the pull distance, so the drag begins while the
    // bar is already 40 points off its place.
    move({280, 60 + 60 * s});
    EXPECT_EQ(bar->drops, 1);
    game.step(0.25f);
    // Checked before the finger lifts: it is the start of the drag that brings the bar home, not
    // the release.
    EXPECT_NEAR(tool()->getPositionX(), 0.f, 1e-3);
    up({280, 60 + 60 * s});
    EXPECT_EQ(bar->getCurrentPage(), 1);
}

TEST_F(PagedTest, DotsMarkTheCurrentPage) {
    swipe(-200.f);
    ge::Node* dots = bar->getPageDots();
    ASSERT_NE(dots, nullptr);
    ASSERT_EQ(dots->getChildrenCount(), 3u);
    std::vector<std::string> files;
    for (ge::Node* dot : dots->getChildren()) files.push_back(dot->getPictureFile());
    EXPECT_EQ(files[1], "common/page_c.png");
    EXPECT_EQ(files[0], "common/page_n.png");
    EXPECT_EQ(files[2], "common/page_n.png");
    const float w = dots->getChildren()[0]->getContentSize().width;
    // Dots are 1.5 widths apart and the row counts as 4.5 widths, centred in 768. With a width of
    // 20 the first would stand at (768 - 90) / 2 = 339 and the next at 369.
    EXPECT_NEAR(dots->getChildren()[0]->getPositionX(), (768.f - 1.5f * w * 3) * 0.5f, 1e-3);
    EXPECT_NEAR(dots->getChildren()[1]->getPositionX() - dots->getChildren()[0]->getPositionX(),
                1.5f * w, 1e-3);
}

}  // namespace
