// The makeup item strips: cells and lock names per list kind, repeated requests, picks that
// store values, clear cells that restore the defaults and wipe the painting, the second girl.
#include "game/beauty/MakeUpListIconView.h"
#include "tests/beauty/MakeUpStage.h"

using namespace vg;

namespace beauty_test {
namespace {

using MakeUpListViewTest = MakeUpStage;

DataManager* data() {
    return DataManager::getInstance();
}

// Looks an icon up by its number, not by its place in the strip, and returns null if the kind has
// no such number. Most callers click the result straight away, so n has to be a cell of the kind
// just opened.
ListIconView* cell(MakeUpListView* list, int n) {
    for (ListIconView* icon : list->getIcons())
        if (icon->getIconNum() == n) return icon;
    return nullptr;
}

TEST_F(MakeUpListViewTest, EachKindListsAClearCellAndItsItems) {
    open<MakeUpView>("2.csb", "ss_2/ss_zhuangban/", "");
    struct {
        MAKEUP_LIST kind;
        // Counts the clear cell too: 13 means cell 0 and twelve items numbered 1 to 12.
        size_t cells;
        const char* second;
        const char* lock;
    } kinds[] = {
        {MAKEUP_LIST_YANJING, 13, "ss_2/ss_ui/ss_tongkong_ui1.png", "icon_dressup_yanjing"},
        {MAKEUP_LIST_MEIMAO2, 7, "ss_2/ss_ui/ss_meimao_ui1.png", "icon_makeup_meimao"},
        {MAKEUP_LIST_KOUHONG, 13, "ss_2/ss_ui/ss_kouhong_ui1.png", "icon_makeup_kouhong"},
        {MAKEUP_LIST_JIEMAO3, 7, "ss_2/ss_ui/ss_jiemao_ui1.png", "icon_makeup_jiemao"},
        {MAKEUP_LIST_ERHUAN, 9, "ss_2/ss_ui/ss_erhuan_ui1.png", "icon_dressup_girl_erhuan"},
    };
    // The kinds are opened back to back with no frames run in between, so the strip has to hold
    // the new cells as soon as onAddList() returns.
    for (const auto& k : kinds) {
        screen->onAddList(k.kind);
        const auto& icons = list->getIcons();
        // Fatal on a wrong count, because the lines below index cells 0 and 1 and call back().
        ASSERT_EQ(icons.size(), k.cells) << k.kind;
        EXPECT_EQ(icons[0]->getIconNum(), 0);
        EXPECT_EQ(icons[0]->getFileName(), "clear.png");
        EXPECT_EQ(icons[1]->getFileName(), k.second);
        EXPECT_EQ(icons[1]->getIconName(), k.lock);
        // Numbers run without an offset from the clear cell's 0, so a strip of 7 cells ends with
        // number 6.
        EXPECT_EQ(icons.back()->getIconNum(), static_cast<int>(k.cells) - 1);
        EXPECT_EQ(icons[1]->getIconStyle(), k.kind);
    }
    screen->onAddList(MAKEUP_LIST_NONE);
    // Visibility is read only after 0.7 s of frames, which gives the strip time to leave.
    run(0.7f);
    EXPECT_FALSE(list->isVisible());
}

TEST_F(MakeUpListViewTest, TheKindShownIsNotRebuilt) {
    open<MakeUpView>("2.csb", "ss_2/ss_zhuangban/", "");
    screen->onAddList(MAKEUP_LIST_MEIMAO2);
    // The icon's address serves as the mark of a rebuild: the same pointer after the second
    // request means the cells were kept.
    ListIconView* first = list->getIcons()[1];
    screen->onAddList(MAKEUP_LIST_MEIMAO2);
    EXPECT_EQ(list->getIcons()[1], first);
    screen->onAddList(MAKEUP_LIST_MEIMAO1);
    EXPECT_NE(list->getIcons()[1], first);
    EXPECT_EQ(list->getIcons().size(), 7u);
}

// One click and the value it must leave behind. The getter is a member pointer, so a single test
// body can read whichever value belongs to the kind.
struct PICK_CASE {
    MAKEUP_LIST kind;
    int n;
    int (DataManager::*getter)();
    int expected;
};

// TEST_P needs a fixture that also carries the parameter interface, which the plain alias above
// does not.
class PickTest : public MakeUpStage, public ::testing::WithParamInterface<PICK_CASE> {};

TEST_P(PickTest, APickStoresItsValueAndAClearCellTheDefault) {
    const PICK_CASE& c = GetParam();
    open<MakeUpView>("2.csb", "ss_2/ss_zhuangban/", "");
    // Every value starts at 9, which is no expected result in the table, so a pass proves that the
    // click itself wrote the value. For the eyeliner's clear cell, getYanXian() goes from 9 to 2.
    for (auto set : {&DataManager::setMeiMao, &DataManager::setYanYing, &DataManager::setYanXian,
                     &DataManager::setJieMao, &DataManager::setSaiHong, &DataManager::setKouHong,
                     &DataManager::setDressYanJing, &DataManager::setDressTouFa,
                     &DataManager::setDressTouShi, &DataManager::setDressErHuan})
        (data()->*set)(9);
    screen->onAddList(c.kind);
    ListIconView* icon = cell(list, c.n);
    // Stops the case before the click if the kind has no cell with this number.
    ASSERT_NE(icon, nullptr);
    icon->onClick();
    EXPECT_EQ((data()->*c.getter)(), c.expected);
}

// With n = 0 the expected value is the default, which differs by kind: 2 for eyeliner, lipstick
// and brows, 0 for toushi and erhuan, 1 for the others listed. With n above 0 the cell's own
// number is stored. The numbered brow and lash kinds are read through one getter each, getMeiMao
// and getJieMao.
INSTANTIATE_TEST_SUITE_P(
    Lists, PickTest,
    ::testing::Values(PICK_CASE{MAKEUP_LIST_YANXIAN, 0, &DataManager::getYanXian, 2},
                      PICK_CASE{MAKEUP_LIST_KOUHONG, 0, &DataManager::getKouHong, 2},
                      PICK_CASE{MAKEUP_LIST_MEIMAO3, 0, &DataManager::getMeiMao, 2},
                      PICK_CASE{MAKEUP_LIST_YANYING, 0, &DataManager::getYanYing, 1},
                      PICK_CASE{MAKEUP_LIST_SAIHONG, 0, &DataManager::getSaiHong, 1},
                      PICK_CASE{MAKEUP_LIST_JIEMAO1, 0, &DataManager::getJieMao, 1},
                      PICK_CASE{MAKEUP_LIST_YANJING, 0, &DataManager::getDressYanJing, 1},
                      PICK_CASE{MAKEUP_LIST_TOUFA, 0, &DataManager::getDressTouFa, 1},
                      PICK_CASE{MAKEUP_LIST_TOUSHI, 0, &DataManager::getDressTouShi, 0},
                      PICK_CASE{MAKEUP_LIST_ERHUAN, 0, &DataManager::getDressErHuan, 0},
                      PICK_CASE{MAKEUP_LIST_YANYING, 7, &DataManager::getYanYing, 7},
                      PICK_CASE{MAKEUP_LIST_JIEMAO2, 5, &DataManager::getJieMao, 5},
                      PICK_CASE{MAKEUP_LIST_TOUFA, 4, &DataManager::getDressTouFa, 4},
                      PICK_CASE{MAKEUP_LIST_ERHUAN, 3, &DataManager::getDressErHuan, 3}));

TEST_F(MakeUpListViewTest, APickUpdatesOnlyItsBrushTipAndMakesItHop) {
    // The 5 in the file name is the number of the cell clicked below; the picture is written
    // before the screen opens so that the tip can take it.
    picture("ss_2/ss_shiyong/shuatou/ss_jiemaose2_5.png", 10, 10);
    open<MakeUpView>("2.csb", "ss_2/ss_zhuangban/", "");
    auto tip = [this](const char* wand) {
        return tool(3, wand)->getChildByName("tou")->getPictureFile();
    };
    // Remembered rather than spelled out, since the test only cares that the other wand's tip
    // stays as it was.
    std::string before = tip("jiemao1");
    screen->onAddList(MAKEUP_LIST_JIEMAO2);
    cell(list, 5)->onClick();
    EXPECT_EQ(tip("jiemao2"), "ss_2/ss_shiyong/shuatou/ss_jiemaose2_5.png");
    EXPECT_EQ(tip("jiemao1"), before);
    // Checked right after the click with no frames run, so a short hop cannot have ended yet.
    EXPECT_GT(tool(3, "jiemao2")->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(tool(3, "jiemao1")->getNumberOfRunningActions(), 0u);
}

TEST_F(MakeUpListViewTest, TheClearCellWipesTheEyelinerPainting) {
    // Opaque and as large as the layer, so a copied pixel gets alpha 255 where the starting
    // picture has 0.
    picture("ss_2/ss_zhuangban/ss_yanxian2.png", 200, 200, ge::Color4B(10, 10, 10, 255));
    open<MakeUpView>("2.csb", "ss_2/ss_zhuangban/", "");
    const std::string start = "ss_2/ss_zhuangban/ss_yanxian1.png";
    ge::Sprite* liner = layer("yanxian");
    // The painter is given world points, so the middle of the 200 x 200 layer is converted first.
    ge::Vec2 centre = liner->convertToWorldSpace(ge::Vec2(100, 100));
    // Opens the stroke at the point where the samples follow. The painter is driven directly here,
    // without the brush bar.
    DrawManager::getInstance()->onDrawBegan(centre);
    for (int i = 0; i < 3; ++i)
        DrawManager::getInstance()->onDrawImage(
            liner, centre, start, "ss_2/ss_zhuangban/ss_yanxian2.png", DRAW_COPY, 25, true);
    ge::Image* buffer = DrawManager::getInstance()->getInitImageIcon(start);
    // Alpha byte of column 100, row 100 in a picture 200 wide with 4 bytes per pixel: (100 +
    // 20000) * 4 + 3 = 80403.
    const size_t middle = (100 + 200 * 100) * 4 + 3;
    // Makes sure there is paint to wipe; without it the check for 0 below would also pass on an
    // untouched, transparent buffer.
    ASSERT_EQ(buffer->getData()[middle], 255);

    screen->onAddList(MAKEUP_LIST_YANXIAN);
    cell(list, 0)->onClick();
    // Fetched again by its starting picture instead of reusing the old pointer, so the check also
    // holds if the wipe put another image in its place.
    buffer = DrawManager::getInstance()->getInitImageIcon(start);
    EXPECT_EQ(buffer->getData()[middle], 0);
    EXPECT_EQ(liner->getPictureFile(), start);
    EXPECT_EQ(data()->getYanXian(), 2);
}

TEST_F(MakeUpListViewTest, TheSecondGirlHasHerOwnListsAndLooks) {
    // The partner is chosen before the screen is built; 3 goes with the first layout and the nv1/
    // pictures, as 4 does with the second and nv2/ in the brush bar tests.
    data()->setSelectPartner(3);
    picture("ss_5nvhuazhuang/ss_zhuangban/nv1/ss_tongkong4.png", 20, 20);
    open<NvMakeUpView>("5_huazhuang1.csb", "ss_5nvhuazhuang/ss_zhuangban/", "nv1/");
    screen->onAddList(MAKEUP_LIST_YANJING);
    EXPECT_EQ(list->getIcons()[1]->getFileName(), "ss_5nvhuazhuang/ss_ui/ss_tongkong_ui1.png");
    EXPECT_EQ(list->getIcons()[1]->getIconName(), "icon_dressup_nv_yanjing");
    cell(list, 4)->onClick();
    EXPECT_EQ(data()->getNvYanJing(), 4);
    // Her eye and hair picks have values of their own. This test never sets the first girl's, so 1
    // here shows that the pick did not spill over.
    EXPECT_EQ(data()->getDressYanJing(), 1);
    EXPECT_EQ(
        screen->getUINode()->getChildByName("face")->getChildByName("yanjing")->getPictureFile(),
        "ss_5nvhuazhuang/ss_zhuangban/nv1/ss_tongkong4.png");

    screen->onAddList(MAKEUP_LIST_TOUFA);
    EXPECT_EQ(list->getIcons()[2]->getIconName(), "icon_dressup_nv_toufa");
    cell(list, 6)->onClick();
    EXPECT_EQ(data()->getNvTouFa(), 6);
    EXPECT_EQ(data()->getDressTouFa(), 1);
    screen->onAddList(MAKEUP_LIST_SAIHONG);
    EXPECT_EQ(list->getIcons()[1]->getIconName(), "icon_makeup_nv_saihong");
    cell(list, 3)->onClick();
    EXPECT_EQ(data()->getSaiHong(), 3) << "the makeup values are shared";
}

}  // namespace
}  // namespace beauty_test
