// The item list: cells filled from the gift box's items, picks that dress and record,
// locked cells that do neither, and "sure" that brings the category bar back.
#include <gtest/gtest.h>

#include "game/dressup/DressUpCharacter.h"
#include "game/state/DataManager.h"
#include "tests/dressup/DressUpStage.h"

using namespace vg;

namespace {

// The list layout's cells: "tool" / "tool1" with four sprites and "sure".
template <class List>
List* fittedList() {
    // Swaps the layout's content for a small tree with the same names, so that the positions and
    // sizes of the cells are known to the tests.
    auto list = List::create();
    auto ui = list->getUINode();
    ui->removeAllChildren();
    // With anchor and position at the origin, the UI node adds no offset of its own to the cell
    // positions below.
    ui->setAnchorPoint(ge::Vec2(0, 0));
    ui->setPosition(0, 0);
    auto tool = ge::Node::create();
    tool->setName("tool");
    auto group = ge::Node::create();
    group->setName("tool1");
    for (int i = 0; i < 4; ++i) {
        auto cell = DressUpStage::flatSprite(120, 120, 255, 240, 250);
        // The centres come to x = 100, 250, 400 and 550. At 120 wide the cells leave gaps of 30,
        // so a tap at a centre belongs to one cell only.
        cell->setPosition(100 + 150 * i, 100);
        group->addChild(cell);
    }
    auto sure = DressUpStage::flatSprite(80, 80, 120, 220, 120);
    sure->setName("sure");
    sure->setPosition(700, 100);
    // Added after the four sprites, because cell() takes them by child index 0 to 3.
    group->addChild(sure);
    tool->addChild(group);
    ui->addChild(tool);
    return list;
}

// Replaces only the hook that creates the list. The screen keeps its own timing and its own
// handling of picks.
template <class Screen, class List>
class FittedScreen : public Screen {
  public:
    GE_CREATE(FittedScreen)

  protected:
    ToolView* createListView() override { return fittedList<List>(); }
};

// Valid only once the list exists, about 1.5 s after the build. Before that getListView() is null,
// which is why each test waits 1.6 s first.
ge::Node* cell(DressUp* screen, int i) {
    return screen->getListView()
        ->getUINode()
        ->getChildByName("tool")
        ->getChildByName("tool1")
        ->getChildren()[i];
}

}  // namespace

TEST(DressUpList, CellsShowTheOfferedItemsWithTheirLocks) {
    DressUpStage stage;
    auto screen = stage.show(FittedScreen<DressUpView, DressUpListView>::create());
    stage.wait(1.6f);
    screen->addList(DRESSUP_GIRL_LIANYIQUN, {3, 6, 9, 14});
    stage.wait(0.6f);
    EXPECT_TRUE(screen->getListView()->isVisible());
    const int items[] = {3, 6, 9, 14};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(cell(screen, i)->getName(), "icon_dressup_girl_lianyiqun");
        // The tag carries the item number and the picture name is built from it: item 3 gives
        // ss_yifu3.png.
        EXPECT_EQ(cell(screen, i)->getTag(), items[i]);
        EXPECT_EQ(cell(screen, i)->getPictureFile(),
                  "ss_3/ss_ui/ss_yifu" + std::to_string(items[i]) + ".png");
        bool badge = cell(screen, i)->getChildByName("lock_ad_buy") != nullptr;
        // Among these dresses the even numbers are locked, so 6 and 14 carry a badge while 3 and 9
        // do not.
        EXPECT_EQ(badge, items[i] % 2 == 0) << "item " << items[i];
    }
    // Refilling drops the old badges.
    screen->addList(DRESSUP_GIRL_XIEZI, {1, 5, 7, 11});
    // None of the new items is locked. A badge found now would be left over from cells 1 and 3,
    // which held 6 and 14.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(cell(screen, i)->getChildByName("lock_ad_buy"), nullptr);
        EXPECT_EQ(cell(screen, i)->getName(), "icon_dressup_girl_xiezi");
    }
}

TEST(DressUpList, PickDressesAndRecordsLockedCellDoesNeither) {
    DressUpStage stage;
    auto screen = stage.show(FittedScreen<DressUpView, DressUpListView>::create());
    stage.wait(1.6f);
    screen->addList(DRESSUP_GIRL_LIANYIQUN, {3, 6, 9, 14});
    stage.wait(0.6f);
    // Cell 2 holds item 9, which is free. The pick is stored as the dress and its category takes
    // the first progress key.
    stage.tap(DressUpStage::centreOf(cell(screen, 2)));
    EXPECT_EQ(DataManager::getInstance()->getDressLianYiQun(), 9);
    EXPECT_EQ(screen->getCategoryKeys()[0], "lianyiqun");
    EXPECT_EQ(screen->getCategoryKeys()[1], "");
    stage.tap(DressUpStage::centreOf(cell(screen, 1)));  // 6 is locked: the video offer
    // The stored dress stays at 9 and the second key stays empty, so the locked tap left neither a
    // dress nor progress behind.
    EXPECT_EQ(DataManager::getInstance()->getDressLianYiQun(), 9);
    EXPECT_EQ(screen->getCategoryKeys()[1], "");
}

TEST(DressUpList, SureSendsTheListDownAndBringsTheBarBack) {
    DressUpStage stage;
    auto screen = stage.show(FittedScreen<DressUpView, DressUpListView>::create());
    stage.wait(1.6f);
    // The bar is sent out first, otherwise its being visible after "sure" would prove nothing.
    screen->getToolView()->addExitAction(TOOL_EXIT_RIGHT);
    screen->addList(DRESSUP_GIRL_SHOUCHI, {1, 4, 7, 10});
    stage.wait(0.6f);
    EXPECT_FALSE(screen->getToolView()->isVisible());
    auto sure = screen->getListView()
                    ->getUINode()
                    ->getChildByName("tool")
                    ->getChildByName("tool1")
                    ->getChildByName("sure");
    stage.tap(DressUpStage::centreOf(sure));
    stage.wait(0.6f);
    EXPECT_FALSE(screen->getListView()->isVisible());
    // "Sure" hides the progress view together with the list.
    EXPECT_FALSE(screen->getJinDuView()->isVisible());
    EXPECT_TRUE(screen->getToolView()->isVisible());
    EXPECT_EQ(screen->getCategoryKeys()[0], "") << "sure alone records nothing";
}

TEST(DressUpList, SecondGirlPicksGoToHerOwnSlots) {
    DressUpStage stage;
    // A starting value that differs from the item picked below, so that the change to 11 can be
    // seen.
    DataManager::getInstance()->setNvLianYiQun(16);
    auto screen = stage.show(FittedScreen<NvDressUpView, NvDressUpListView>::create());
    stage.wait(1.6f);
    screen->addList(DRESSUP_NV_LIANYIQUN, {1, 5, 7, 11});
    stage.wait(0.6f);
    // Her pictures come from the ss_6 folder, whereas the first girl's come from ss_3.
    EXPECT_EQ(cell(screen, 0)->getPictureFile(), "ss_6/ss_ui/ss_yifu1.png");
    stage.tap(DressUpStage::centreOf(cell(screen, 3)));
    EXPECT_EQ(DataManager::getInstance()->getNvLianYiQun(), 11);
    // The first girl's slot still holds 1, so the 11 went to the second girl alone, although both
    // use the key "lianyiqun".
    EXPECT_EQ(DataManager::getInstance()->getDressLianYiQun(), 1);
    EXPECT_EQ(screen->getCategoryKeys()[0], "lianyiqun");
}
