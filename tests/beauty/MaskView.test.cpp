// The skin-care screen: slot states at the build, blinking, and the sheet and patch peels.
#include "game/shell/HeadManager.h"
#include "tests/beauty/MaskStage.h"

using namespace vg;

namespace beauty_test {
namespace {

using MaskViewTest = MaskStage;

// Looks the hint up afresh on each call, so null means that no hint is on the effect layer at that
// moment. The peel tests use it as a presence check both ways.
ge::Node* clickHead() {
    return EffectLayer::getInstance()->getChildByName("click_head");
}

TEST_F(MaskViewTest, TheBuildEmptiesEverySlotAndHidesTheNextButton) {
    for (const char* slot : {"shuiguopian1", "shuiguopian2", "yantie1", "yantie2"})
        EXPECT_EQ(ui(slot)->getOpacity(), 1) << slot;
    EXPECT_EQ(face("bushui")->getOpacity(), 1);
    EXPECT_FALSE(ButtonLayer::getInstance()->getNextButton()->isVisible());
}

// The samples fall at 1.75, 1.85 and 1.95 s after the restart, on both sides of a shut phase that
// runs from about 1.8 to 1.9 s.
TEST_F(MaskViewTest, TheEyesBlinkForATenthOfASecondEvery1_9Seconds) {
    ge::Node* lids = face("yanpi");
    screen->onEye();  // restart the cycle at a known moment
    EXPECT_FALSE(lids->isVisible());
    run(1.75f);
    EXPECT_FALSE(lids->isVisible());
    run(0.1f);
    EXPECT_TRUE(lids->isVisible());
    run(0.1f);
    EXPECT_FALSE(lids->isVisible());
    // Holding the lids shut has to outlast a whole blink cycle, hence the 2 s wait before each
    // check.
    screen->onCloseEye(true);
    run(2.f);
    EXPECT_TRUE(lids->isVisible());
    screen->onCloseEye(false);
    run(2.f);
    EXPECT_FALSE(lids->isVisible());
}

TEST_F(MaskViewTest, TheSheetIsPeeledOnlyAfterTheTimer) {
    ge::Node* sheet = face("bushui");
    ge::Vec2 home = sheet->getPosition();
    // Taken before the sheet is touched, because the peel moves the node and the later taps must
    // land where it lay.
    ge::Vec2 at = worldOf(sheet);
    tap(at);
    // Opacity doubles as the slot's state here: 1 is empty, 255 laid on, 254 ready to peel and 253
    // peeling, after which the sheet returns to 1 and to its home position.
    EXPECT_EQ(sheet->getOpacity(), 1) << "an empty slot is not claimed";

    pull("bushui");
    brushTo("bushui", at);
    EXPECT_EQ(sheet->getOpacity(), 255);
    release();
    tap(at);
    EXPECT_EQ(sheet->getOpacity(), 255) << "the timer is still running";

    run(1.2f);  // 1.5 s since the sheet was laid on
    EXPECT_EQ(sheet->getOpacity(), 254);
    EXPECT_NE(clickHead(), nullptr);
    EXPECT_EQ(face("jinghuaye")->getOpacity(), 255) << "the essence layer came back blank";

    tap(at);
    EXPECT_EQ(sheet->getOpacity(), 253);
    EXPECT_EQ(clickHead(), nullptr);
    run(1.15f);
    EXPECT_EQ(sheet->getOpacity(), 1);
    EXPECT_FLOAT_EQ(sheet->getPositionY(), home.y);
    EXPECT_EQ(face("ganzao")->getOpacity(), 0);
    tap(at);
    EXPECT_EQ(sheet->getOpacity(), 1) << "a peeled sheet is not claimed again";
}

// Unlike the sheet, a peeled patch ends at opacity 0 and not at 1, so it can be told from a slot
// that was never filled. Each patch hides the dark circle of its own number.
TEST_F(MaskViewTest, EachPatchPeelsOnceAndTakesItsDarkCircle) {
    ge::Node* first = ui("yantie1");
    ge::Node* second = ui("yantie2");
    tap(worldOf(first));
    EXPECT_EQ(first->getOpacity(), 1);

    for (ge::Node* patch : {first, second}) {
        pull("yantie");
        brushTo("yantie", worldOf(patch));
        release();
    }
    EXPECT_EQ(first->getOpacity(), 255);
    EXPECT_EQ(second->getOpacity(), 255);
    EXPECT_NE(clickHead(), nullptr) << "both patches on: a hint on the first";

    // Press and release are split to show that the press alone already moves the patch from 255 to
    // 254.
    touchDown(worldOf(first));
    EXPECT_EQ(first->getOpacity(), 254);
    touchUp(worldOf(first));
    run(1.05f);
    EXPECT_EQ(first->getOpacity(), 0);
    EXPECT_FALSE(face("heiyanquan1")->isVisible());
    EXPECT_TRUE(face("heiyanquan2")->isVisible());
    tap(worldOf(first) + ge::Vec2(0, 100));
    EXPECT_EQ(first->getOpacity(), 0);
}

TEST_F(MaskViewTest, ThePattingHandsSoakTheTonerInAndSoftenTheDrySkin) {
    pull("shou");
    brushTo("shou", ge::Vec2(384, 500));
    EXPECT_FALSE(bar->getDropingView()->isVisible());
    release();
    run(1.f);
    // The hands only weaken the dry skin to 100, while peeling the sheet takes it down to 0.
    EXPECT_EQ(face("ganzao")->getOpacity(), 100);
    EXPECT_EQ(face("shuangfushui")->getOpacity(), 255);
}

}  // namespace
}  // namespace beauty_test
