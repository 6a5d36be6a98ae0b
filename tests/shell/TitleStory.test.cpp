// The title's start button and the story's next button, as a child presses them.
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "game/shell/ScreenManager.h"
#include "game/shell/UiLayer.h"
#include "tests/support/GameHarness.h"

using namespace vg;

namespace {

ge::EventDispatcher* events() {
    return ge::Director::getInstance()->getEventDispatcher();
}

struct OnTheTitle : ::testing::Test {
    GameHarness game;
    // The launch has to come before the scene change, and the 2.5 s of frames let the title appear
    // before a test looks for its nodes.
    void SetUp() override {
        game.launch();
        ScreenManager::getInstance()->changeScene(SCENE_HOME, false);
        game.step(2.5f);
        // Skipping inside SetUp keeps the test body from running, so the tests can use the "start"
        // node without a null check.
        if (!game.findNode("start")) GTEST_SKIP() << "built resources without the title";
    }
};

}  // namespace

// The release at (5, 5) must not cancel the start, which counts from the first touch. The second
// tap comes 0.5 s later, while the celebration runs. At 1.2 s the title must still be up and at
// 1.3 s the story must have replaced it. Had the second tap restarted the 1.25 s, the switch would
// come only at 1.75 s.
TEST_F(OnTheTitle, ReleasingOffTheButtonStillStartsAndLaterTouchesAreIgnored) {
    const ge::Vec2 start = GameHarness::centreOf(game.findNode("start"));
    events()->dispatchTouchBegan(7, start);
    events()->dispatchTouchEnded(7, ge::Vec2(5, 5));
    game.host().clear();
    game.step(0.5f);
    game.tap(start);
    game.step(0.7f);
    EXPECT_EQ(game.currentScene(), SCENE_HOME) << "the celebration takes 1.25 s";
    game.step(0.1f);
    EXPECT_EQ(game.currentScene(), SCENE_JUQING);
    EXPECT_EQ(game.host().count("hideBanner"), 1) << "one switch only";
}

TEST_F(OnTheTitle, StartButtonPulsesAndTitleWiggles) {
    ge::Node* start = game.findNode("start");
    ge::Node* title = game.findNode("title");
    ASSERT_NE(title, nullptr);
    game.step(0.25f);
    const float first = start->getScale();
    game.step(0.5f);
    EXPECT_NE(start->getScale(), first);
    game.step(3.8f);  // 5.05 s after the animations started: turning to -20
    EXPECT_LT(title->getRotation(), 0.f);
}

TEST_F(OnTheTitle, StoryNextGoesToTheMapWithoutLoadingAndKeepsPopups) {
    ScreenManager::getInstance()->changeScene(SCENE_JUQING, false);
    ge::Node* popup = ge::Node::create();
    UiLayer::getInstance()->addChild(popup);
    game.step(1.0f);
    game.tap(ge::Vec2(384, 200));  // where nothing is taken yet
    EXPECT_EQ(game.currentScene(), SCENE_JUQING);
    game.step(4.5f);
    // No frame runs between this tap and the checks, so the switch must complete inside the touch
    // dispatch itself.
    ASSERT_TRUE(game.tapNode("next"));
    EXPECT_EQ(game.currentScene(), SCENE_MAP);
    EXPECT_NE(ge::Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_EQ(popup->getParent(), UiLayer::getInstance());
}
