// The view base: hit tests, shadows, the sound throttle, popup priorities and the open and
// close animations.
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Sprite.h"
#include "game/shell/BaseView.h"
#include "game/shell/SUIADView.h"
#include "game/shell/SUIManager.h"
#include "game/shell/SUIView.h"
#include "game/shell/ScreenFit.h"
#include "game/shell/ScreenManager.h"
#include "game/shell/UiLayer.h"
#include "game/state/SoundManager.h"
#include "tests/support/GameHarness.h"

using namespace vg;

namespace {

// The position is the lower-left corner, and the tests' numbers rely on it: a box at 10 with size
// 50, inside a group at 100, covers 110 to 160.
ge::Node* box(float x, float y, float w, float h) {
    ge::Node* node = ge::Node::create();
    node->setContentSize(ge::Size(w, h));
    node->setPosition(x, y);
    return node;
}

/// A popup whose UI node has `children` boxes and which records the touches it claims.
template <class Base>
class TestPopup : public Base {
  public:
    // The boxes are children of the UI node, not of the popup, because the open and close
    // animations work on the node given to setUINode and on its children. They sit 10 points
    // apart, so none overlap.
    static TestPopup* make(int children) {
        TestPopup* popup = ::ge::create<TestPopup>();
        ge::Node* ui = box(0, 0, 768, 1024);
        for (int i = 0; i < children; ++i) ui->addChild(box(10.f * i, 0, 10, 10));
        popup->addChild(ui);
        popup->setUINode(ui);
        return popup;
    }
    // Returning true claims the touch, so popups further down are not asked. The counter therefore
    // shows which popup won.
    bool onTouchBegan(ge::Touch*, ge::Event*) override {
        ++touches;
        return true;
    }
    // Gives 0 when there is no listener, which can't be mistaken for the priorities the tests
    // expect, all of them -3 or lower.
    int priority() const { return this->suiListener_ ? this->suiListener_->getFixedPriority() : 0; }
    int touches = 0;
};
using Popup = TestPopup<SUIView>;
using AdPopup = TestPopup<SUIADView>;

// Each test starts on a fresh map scene. The scene switch also sets the popup count back to 0,
// which the exact priorities below depend on.
struct Launched : ::testing::Test {
    GameHarness game;
    BaseView* ui = nullptr;
    void SetUp() override {
        game.launch();
        ScreenManager::getInstance()->changeScene(SCENE_MAP, false);
        ui = UiLayer::getInstance();
    }
};

}  // namespace

TEST_F(Launched, HitTestsSkipHiddenTransparentAndGroupedNodes) {
    ge::Node* group = box(100, 100, 0, 0);
    ge::Node* node = box(10, 10, 50, 50);  // world 110..160
    group->addChild(node);
    ui->addChild(group);
    const ge::Vec2 inside(120, 120), outside(170, 170);
    EXPECT_TRUE(ui->getIsClickNode(node, inside));
    EXPECT_FALSE(ui->getIsClickNode(node, outside));
    EXPECT_TRUE(ui->getIsClickNodeRect(node, outside, 30)) << "square reaches 155..185";
    // A square of side 10 around 170 covers 165 to 175, which stays clear of the node's edge at
    // 160.
    EXPECT_FALSE(ui->getIsClickNodeRect(node, outside, 10));
    EXPECT_FALSE(ui->getIsClickNode(nullptr, inside));
    node->setOpacity(0);
    EXPECT_FALSE(ui->getIsClickNode(node, inside));
    node->setOpacity(255);
    // The node's own flag is still set here; the hidden parent alone is enough to refuse the hit.
    group->setVisible(false);
    EXPECT_FALSE(ui->getIsClickNode(node, inside));
    EXPECT_FALSE(ScreenFit::getScreenNodeVisible(node));
    group->setVisible(true);
    node->setVisible(false);
    // getScreenNodeVisible looks at the parents only, so it stays true for a node that is itself
    // hidden. getIsClickNode checks the node's own flag as well.
    EXPECT_TRUE(ScreenFit::getScreenNodeVisible(node)) << "own flag is the caller's test";
    EXPECT_FALSE(ui->getIsClickNode(node, inside));
}

// A node of 20 points is tested as if it were 44 wide and high around the same centre: 120 minus
// and plus 22 gives 98 to 142. So 141 and 99 hit, while 143 and 97 miss. A node of size 0 is not
// grown.
TEST_F(Launched, ASmallNodeTakesAFingertipsTap) {
    ge::Node* group = box(100, 100, 0, 0);
    ge::Node* small = box(10, 10, 20, 20);  // world 110..130: grown to 98..142
    group->addChild(small);
    ui->addChild(group);
    EXPECT_TRUE(ui->getIsClickNode(small, ge::Vec2(141, 120)));
    EXPECT_TRUE(ui->getIsClickNode(small, ge::Vec2(120, 99)));
    EXPECT_FALSE(ui->getIsClickNode(small, ge::Vec2(143, 120)));
    EXPECT_FALSE(ui->getIsClickNode(small, ge::Vec2(120, 97)));
    EXPECT_FALSE(ui->getIsClickNode(group, ge::Vec2(100, 100)))
        << "a node of no size shows nothing";
}

TEST_F(Launched, ShadowIsTheFirstSiblingNamedYingziWithTheSameTag) {
    ge::Node* parent = ge::Node::create();
    ge::Node* tool = box(0, 0, 1, 1);
    tool->setTag(3);
    ge::Node* wrongTag = box(0, 0, 1, 1);
    wrongTag->setName("yingzi");
    wrongTag->setTag(2);
    ge::Node* first = box(0, 0, 1, 1);
    first->setName("yingzi");
    first->setTag(3);
    ge::Node* second = box(0, 0, 1, 1);
    second->setName("yingzi");
    second->setTag(3);
    // The order matters: wrongTag comes before first, so a search by name alone would return it,
    // and second comes last to show that the earlier match wins.
    for (ge::Node* n : {tool, wrongTag, first, second}) parent->addChild(n);
    EXPECT_EQ(ui->getYingZi(tool), first);
    // With the tool now at tag 4 and the shadows at 9, 3 and 3, nothing matches and the result is
    // null.
    wrongTag->setTag(9);
    tool->setTag(4);
    EXPECT_EQ(ui->getYingZi(tool), nullptr);
    EXPECT_EQ(ui->getYingZi(nullptr), nullptr);
}

TEST_F(Launched, SoundThrottleLetsOneEffectThroughPerHalfSecond) {
    BaseView* view = BaseView::create();
    ui->addChild(view);
    SoundManager* sound = SoundManager::getInstance();
    view->onPlayEffect("spray.mp3");
    EXPECT_EQ(sound->countPlayed("spray.mp3"), 0) << "a new view waits its first 0.5 s";
    game.step(0.55f);
    view->onPlayEffect("spray.mp3");
    game.step(0.3f);
    view->onPlayEffect("spray.mp3");
    EXPECT_EQ(sound->countPlayed("spray.mp3"), 1) << "0.3 s after the last one: refused";
    // The refused call did not restart the wait. Counted from it, only 0.25 s have passed and this
    // call would be refused too; counted from the last effect played it is 0.55 s.
    game.step(0.25f);
    view->onPlayEffect("spray.mp3");
    EXPECT_EQ(sound->countPlayed("spray.mp3"), 2) << "0.55 s after the last one: plays";
}

// A lower number is asked first. Ordinary popups count down from -3 and ad popups from -1002, but
// both share one counter: after two ordinary popups the first ad popup gets -1002 - 2 = -1004.
TEST_F(Launched, PopupPrioritiesGrowWithEachPopupSinceTheSwitch) {
    Popup* first = Popup::make(1);
    Popup* second = Popup::make(1);
    ui->addChild(first);
    ui->addChild(second);
    EXPECT_EQ(first->priority(), -3);
    EXPECT_EQ(second->priority(), -4);
    AdPopup* ad = AdPopup::make(1);
    ui->addChild(ad);
    EXPECT_EQ(ad->priority(), -1002 - 2);
    game.tap(ge::Vec2(300, 300));
    EXPECT_EQ(ad->touches, 1) << "ad popups are asked first";
    EXPECT_EQ(second->touches + first->touches, 0);
    ad->removeFromParent();
    game.tap(ge::Vec2(300, 300));
    EXPECT_EQ(second->touches, 1) << "the later popup is above the earlier one";
    EXPECT_EQ(first->touches, 0);

    // The switch sets the shared counter back to 0, so the next ad popups start again at -1002 and
    // -1003.
    ScreenManager::getInstance()->changeScene(SCENE_MAP, false);
    EXPECT_EQ(SUIManager::getInstance()->getSUIView_index(), 0);
    AdPopup* next = AdPopup::make(1);
    ui->addChild(next);
    AdPopup* after = AdPopup::make(1);
    ui->addChild(after);
    EXPECT_EQ(next->priority(), -1002);
    EXPECT_EQ(after->priority(), -1003);
}

TEST_F(Launched, ScalePopupOpensWithBackOutAndClosesOnce) {
    Popup* popup = Popup::make(2);
    // A scale other than 1 shows that opening returns to the scale the node had when it was added:
    // it drops to 0, passes 0.8 on the way and settles at 0.8.
    popup->getUINode()->setScale(0.8f);
    ui->addSUINode(popup, ADD_UI_SCALE);
    EXPECT_FLOAT_EQ(popup->getUINode()->getScale(), 0.f);
    game.step(0.25f);
    EXPECT_GT(popup->getUINode()->getScale(), 0.8f) << "back-out overshoots";
    game.step(0.3f);
    EXPECT_FLOAT_EQ(popup->getUINode()->getScale(), 0.8f);

    int calls = 0;
    // Holds the popup past its removal, so that its parent can still be read at the end. The
    // release below balances it.
    popup->retain();
    ui->removeSUINode(popup, ADD_UI_SCALE, [&calls] { ++calls; });
    // A popup that is already closing ignores a second request, so its callback is dropped and the
    // count stays at 1.
    ui->removeSUINode(popup, ADD_UI_SCALE, [&calls] { ++calls; });
    EXPECT_TRUE(popup->getIsClose());
    game.step(0.45f);
    EXPECT_EQ(popup->getParent(), ui);
    game.step(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(popup->getParent(), nullptr);
    popup->release();
}

TEST_F(Launched, CallbackMayRemoveThePopupItself) {
    Popup* popup = Popup::make(1);
    UiLayer::getInstance()->addHideBannerUI(popup);
    // The callback takes the popup off the layer itself, so the close must cope with a popup that
    // is already gone when its own removal comes due.
    ui->removeSUINode(popup, ADD_UI_SCALE,
                      [popup] { UiLayer::getInstance()->removeHideBannerUI(popup); });
    game.step(0.6f);
    EXPECT_EQ(ui->getChildrenCount(), 0u);
}

TEST_F(Launched, ChildrenPopupTimings) {
    Popup* popup = Popup::make(3);
    ui->addSUINode(popup, ADD_UI_CHILDREN);
    const auto& kids = popup->getUINode()->getChildren();
    // At 0.5 s child 0 has finished and child 1 is only about to start. At 0.65 s child 1 is well
    // under way and child 2 is about to start. By 0.95 s all are at full size.
    game.step(0.5f);
    EXPECT_FLOAT_EQ(kids[0]->getScale(), 1.f);
    EXPECT_NEAR(kids[1]->getScale(), 0.f, 1e-3) << "child 1 waits 0.5 s";
    game.step(0.15f);
    EXPECT_GT(kids[1]->getScale(), 0.5f);
    EXPECT_NEAR(kids[2]->getScale(), 0.f, 1e-3) << "child 2 waits 0.65 s";
    game.step(0.3f);
    EXPECT_FLOAT_EQ(kids[1]->getScale(), 1.f);
    EXPECT_FLOAT_EQ(kids[2]->getScale(), 1.f);
    game.step(0.05f);

    // Three children: the last at once, the middle after 0.15 s, the first after 0.45 s;
    // the view goes after 0.95 s.
    ui->removeSUINode(popup, ADD_UI_CHILDREN, nullptr);
    game.step(0.3f);
    EXPECT_FLOAT_EQ(kids[2]->getScale(), 0.f);
    EXPECT_FLOAT_EQ(kids[0]->getScale(), 1.f);
    // This makes 0.9 s since the close began, just short of the 0.95 s limit, so the view must
    // still be there; the next step reaches 1.0 s. The last check asks the layer, not the popup,
    // which nothing here keeps alive.
    game.step(0.6f);
    EXPECT_EQ(popup->getParent(), ui);
    game.step(0.1f);
    EXPECT_EQ(ui->getChildrenCount(), 0u);
}

TEST_F(Launched, SingleChildPopupGoesAfterSixtyFiveHundredths) {
    Popup* popup = Popup::make(1);
    // Added directly, with no opening animation, so the box starts the close at full size. It has
    // shrunk by 0.3 s, but the view stays on at 0.6 s and is gone at 0.7 s.
    ui->addChild(popup);
    ui->removeSUINode(popup, ADD_UI_CHILDREN, nullptr);
    game.step(0.3f);
    EXPECT_FLOAT_EQ(popup->getUINode()->getChildren()[0]->getScale(), 0.f);
    game.step(0.3f);
    EXPECT_EQ(popup->getParent(), ui);
    game.step(0.1f);
    EXPECT_EQ(ui->getChildrenCount(), 0u);
}

// With ADD_UI_NONE the popup is marked as closing and its grey layer fades out, but it stays on
// its parent and the callback is never run. Whoever closes a popup this way has to take it off and
// do any follow-up work.
TEST_F(Launched, NoneTypeOnlyMarksClosingAndFadesTheGreyLayer) {
    Popup* popup = Popup::make(1);
    ui->addChild(popup);
    popup->addGrayLayer();
    ge::Node* gray = popup->getChildByName("grayLayer");
    ASSERT_NE(gray, nullptr);
    game.step(0.6f);
    EXPECT_EQ(gray->getOpacity(), 255);
    EXPECT_FLOAT_EQ(gray->getBoundingBox().size.width, 768.f);
    bool called = false;
    ui->removeSUINode(popup, ADD_UI_NONE, [&called] { called = true; });
    game.step(0.6f);
    EXPECT_TRUE(popup->getIsClose());
    EXPECT_EQ(gray->getOpacity(), 0);
    EXPECT_EQ(popup->getParent(), ui);
    EXPECT_FALSE(called);
}
