// The skin-care tools: the completion rule, washing off dirt and slices, placing the sheet and
// the patches, plucking, and the page-turn blanking.
#include "game/dressup/StepEndView.h"
#include "game/paint/DrawManager.h"
#include "tests/beauty/MaskStage.h"

using namespace vg;

namespace beauty_test {
namespace {

// The position in this list is the index passed to getToolUsed(), so the order has to match the
// game's tool numbering.
const char* const kAllTools[] = {
    "ximiannai",   "pentou1", "shuangfushui", "shou",  "mianmoping",     "shuiguopian1", "pentou2",
    "jinghuaping", "bushui",  "yantie",       "niezi", "hufushuangping", "fendiping"};

// Looks at the bar's direct children only; the cast gives null for any node that is not a
// StepEndView, which then adds 0.
int celebrations(ge::Node* bar) {
    int count = 0;
    for (ge::Node* child : bar->getChildren())
        count += dynamic_cast<StepEndView*>(child) != nullptr;
    return count;
}

bool nextShown() {
    return ButtonLayer::getInstance()->getNextButton()->isVisible();
}

using MaskToolViewTest = MaskStage;

TEST_F(MaskToolViewTest, TheThirteenthDifferentToolCompletesTheStep) {
    ASSERT_FALSE(nextShown());
    // useTool() lifts a tool and puts it back without touching the face, so picking it up is
    // enough to count as used.
    for (int i = 0; i < 12; ++i) useTool(kAllTools[i]);
    useTool(kAllTools[0]);  // a tool used twice counts once
    EXPECT_FALSE(nextShown());
    EXPECT_EQ(celebrations(bar), 0);
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(bar->getToolUsed(i)) << kAllTools[i];
    // Index 12 is the thirteenth tool, the one still missing.
    EXPECT_FALSE(bar->getToolUsed(12));

    useTool(kAllTools[12]);
    EXPECT_TRUE(nextShown());
    EXPECT_EQ(celebrations(bar), 1);

    useTool(kAllTools[3]);  // once the next button shows, nothing more happens
    EXPECT_EQ(celebrations(bar), 1);
}

TEST_F(MaskToolViewTest, BottlesHandOverTheToolOnItsPageOthersAreDraggedThemselves) {
    const struct {
        const char* touched;
        const char* page;
        const char* dragged;
    } cases[] = {
        {"mianmoping", "tool2", "mianmo"},         {"jinghuaping", "tool4", "jinghua"},
        {"hufushuangping", "tool6", "hufushuang"}, {"fendiping", "tool6", "fendi"},
        {"ximiannai", "tool1", "ximiannai"},       {"shuiguopian1", "tool1", "shuiguopian1"},
    };
    for (const auto& c : cases) {
        // Bottles stand on page 1, but the node they hand over lies on a later page; the last two
        // cases expect the touched tool itself.
        ge::Node* expected = bar->getToolNode()->getChildByName(c.page)->getChildByName(c.dragged);
        ASSERT_NE(expected, nullptr) << c.dragged;
        pull(c.touched);
        EXPECT_EQ(bar->getDropNode(), expected) << c.touched;
        release();
    }
}

TEST_F(MaskToolViewTest, ATouchOnABarNodeThatIsNoToolStartsNoDrag) {
    // Tools are 50 high and centred at y = 60, so they end at 85, while the background reaches
    // 120. A touch at 100 hits the bar but none of the tools.
    ge::Vec2 at(384, 100);  // the bar background
    touchDown(at);
    touchMove(at + ge::Vec2(0, 70));
    EXPECT_EQ(bar->getDropingView(), nullptr);
    touchUp(at + ge::Vec2(0, 70));
    for (int i = 0; i < MaskToolView::kToolCount; ++i) EXPECT_FALSE(bar->getToolUsed(i));
}

TEST_F(MaskToolViewTest, TheSecondSprayLowersTheDirtBy5DownToZero) {
    ge::Node* dirt = face("zangwu");
    // Starts at 7, which is not a multiple of 5, to test the lower limit: 7 - 5 = 2, and the next
    // spray must stop at 0 instead of going below it.
    ASSERT_EQ(dirt->getOpacity(), 7);
    pull("pentou2");
    brushTo("pentou2", worldOf(dirt));
    EXPECT_EQ(dirt->getOpacity(), 2);
    // Each touch move counts as one spray; shifting by a pixel keeps the brush on the dirt.
    brushTo("pentou2", worldOf(dirt) + ge::Vec2(1, 0));
    EXPECT_EQ(dirt->getOpacity(), 0);
    brushTo("pentou2", worldOf(dirt));
    EXPECT_EQ(dirt->getOpacity(), 0);
    release();
}

TEST_F(MaskToolViewTest, SlicesCloseTheEyesAndTheSprayWashesThemOff) {
    ge::Node* slice = ui("shuiguopian1");
    ge::Node* lids = face("yanpi");
    // Kept for the end of the test, because a washed-off slice moves and has to return to this
    // place.
    ge::Vec2 home = slice->getPosition();
    // Opacity doubles as the slot's state: 1 is an empty slot, 255 a slice lying on the eye, 254
    // one that is being washed off.
    ASSERT_EQ(slice->getOpacity(), 1);

    pull("shuiguopian1");
    brushTo("shuiguopian1", worldOf(slice));
    EXPECT_EQ(slice->getOpacity(), 255);
    // The slot now shows the slice, so the copy under the finger disappears although the drag goes
    // on.
    EXPECT_FALSE(bar->getDropingView()->isVisible());
    EXPECT_TRUE(screen->getEyeClosed());
    release();
    // Gives the blinking time to run, which would open the lids again if it ignored the closed
    // state.
    run(2.f);
    EXPECT_TRUE(lids->isVisible()) << "the blinking keeps closed eyes shut";

    pull("pentou2");
    brushTo("pentou2", worldOf(slice));
    EXPECT_EQ(slice->getOpacity(), 254);
    EXPECT_FALSE(screen->getEyeClosed());
    release();
    // After the fall the slot is empty again, at opacity 1 and its old height, ready for another
    // slice.
    run(1.f);
    EXPECT_EQ(slice->getOpacity(), 1);
    EXPECT_FLOAT_EQ(slice->getPositionY(), home.y);
}

TEST_F(MaskToolViewTest, TheSecondSliceSlotIsAimedWithTheFinger) {
    ge::Node* slice = ui("shuiguopian2");
    pull("shuiguopian1");
    // Moves the finger itself onto the slot. brushTo() would add the tool's brush offset, which is
    // meant for the first slot only.
    touchMove(worldOf(slice));
    EXPECT_EQ(slice->getOpacity(), 255);
    EXPECT_EQ(ui("shuiguopian1")->getOpacity(), 1);
    release();
}

TEST_F(MaskToolViewTest, AHiddenCopyDoesNothingMoreInThatDrag) {
    ge::Node* first = ui("yantie1");
    ge::Node* second = ui("yantie2");
    pull("yantie");
    brushTo("yantie", worldOf(first));
    // The copy is hidden but still exists, so brushTo() can move it; the second patch must stay at
    // 1 because this drag has already placed one.
    brushTo("yantie", worldOf(second));
    EXPECT_EQ(first->getOpacity(), 255);
    EXPECT_EQ(second->getOpacity(), 1);
    release();
    EXPECT_EQ(bar->getDropingView(), nullptr) << "the hidden copy still flew home";
}

TEST_F(MaskToolViewTest, TweezersPluckOneHairPerMoveAndNeverAFallingOne) {
    ge::Node* zamei = ui("zamei");
    // Both hairs are named mao, so they are told apart by their order, not by name.
    ge::Node* first = zamei->getChildren()[0];
    ge::Node* second = zamei->getChildren()[1];
    pull("niezi");
    // The hairs are 30 wide and centred at 300 and 310, so x = 305 lies on both; still only the
    // first may be plucked.
    brushTo("niezi", ge::Vec2(305, 650));
    EXPECT_EQ(first->getOpacity(), 254);
    EXPECT_EQ(second->getOpacity(), 255);
    // The first hair is marked 254 as falling and is passed over, so this move reaches the second.
    brushTo("niezi", ge::Vec2(306, 650));
    EXPECT_EQ(second->getOpacity(), 254);
    release();
}

TEST_F(MaskToolViewTest, TurningThePageBlanksThePaintedLayers) {
    picture("ss_1/ss_shiyong/ss_mianmo0.png", 400, 400, ge::Color4B(0, 0, 0, 0));
    picture("ss_1/ss_shiyong/ss_mianmo.png", 400, 400, ge::Color4B(30, 200, 90, 255));
    auto* mask = static_cast<ge::Sprite*>(face("mianmo"));
    // The layer must show its starting picture before painting, since that file name is also the
    // key of the buffer checked at the end.
    mask->setTexture("ss_1/ss_shiyong/ss_mianmo0.png");
    pull("mianmoping");
    // The bottle's name selects the brush offset, although the copy being dragged is the sheet
    // from page 2.
    for (int i = 0; i < 3; ++i) brushTo("mianmoping", worldOf(mask) + ge::Vec2(i, 0));
    release();
    // Kept to tell the painted texture from the one the layer gets when the page turns.
    ge::Texture2D* painted = mask->getTexture();

    bar->setCurrentPage(2);
    bar->onInitPage(true);
    EXPECT_EQ(bar->getLastPage(), 2);
    EXPECT_NE(mask->getTexture(), painted);
    EXPECT_EQ(mask->getPictureFile(), "ss_1/ss_shiyong/ss_mianmo0.png");
    ge::Image* start =
        DrawManager::getInstance()->getInitImageIcon("ss_1/ss_shiyong/ss_mianmo0.png");
    // Alpha of the middle pixel, column 200 and row 200 of a picture 400 wide: 80200 * 4 + 3 =
    // 320803.
    EXPECT_EQ(start->getData()[(200 * 400 + 200) * 4 + 3], 0) << "the painting was undone";
}

}  // namespace
}  // namespace beauty_test
