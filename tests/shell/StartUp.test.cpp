// Start-up: the layer stack, the banner sprites, the back key, the effect layer's drag
// guard, popups that hide the banner, and the app's background hooks.
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "game/app/GameApp.h"
#include "game/shell/BaseView.h"
#include "game/shell/ButtonLayer.h"
#include "game/shell/EffectLayer.h"
#include "game/shell/MainLayer.h"
#include "game/shell/ScreenManager.h"
#include "game/shell/UiLayer.h"
#include "game/state/DataManager.h"
#include "tests/support/GameHarness.h"

using namespace vg;

namespace {

ge::Scene* scene() {
    return ge::Director::getInstance()->getRunningScene();
}

// Looks at direct children only, not deeper, and adds 1 for each name that matches.
int countNamed(ge::Node* parent, const std::string& name) {
    int n = 0;
    for (ge::Node* child : parent->getChildren()) n += child->getName() == name;
    return n;
}

/// A view that counts the touches it is offered.
struct Counter : BaseView {
    int began = 0;
    bool onTouchBegan(ge::Touch*, ge::Event*) override {
        ++began;
        return true;
    }
};

}  // namespace

TEST(StartUp, LayersBannerSpritesAndSearchPaths) {
    GameHarness game;
    game.launch();
    const auto& children = scene()->getChildren();
    // Four layers and two banner sprites make at least six children. The assert stops the test
    // before the indexing below could run past the end.
    ASSERT_GE(children.size(), 6u);
    // The order of the layers is part of the contract: main, buttons, popups, then effects. A
    // layer added at another place shifts these indices.
    EXPECT_EQ(children[0], MainLayer::getInstance());
    EXPECT_EQ(children[1], ButtonLayer::getInstance());
    EXPECT_EQ(children[2], UiLayer::getInstance());
    EXPECT_EQ(children[3], EffectLayer::getInstance());
    ge::Node* strip = scene()->getChildByName("banner_bg");
    ge::Node* ads = scene()->getChildByName("__ads");
    ASSERT_TRUE(strip && ads);
    EXPECT_FALSE(strip->isVisible());
    EXPECT_FALSE(ads->isVisible());
    EXPECT_EQ(strip->getAnchorPoint(), ge::Vec2(0.5f, 1.f));
    EXPECT_FLOAT_EQ(strip->getScaleY(), 1.5f) << "15 points: no host text, no notch";
    const auto& paths = ge::FileUtils::getInstance()->getSearchPaths();
    ASSERT_GE(paths.size(), 3u);
    EXPECT_EQ(paths[0], "common");
    EXPECT_EQ(paths[1], "sound");
    EXPECT_EQ(paths[2], "particle");
    EXPECT_FLOAT_EQ(ge::Director::getInstance()->getAnimationInterval(), 1.f / 60.f);
    EXPECT_EQ(game.currentScene(), SCENE_LOGO);
    EXPECT_EQ(game.host().count("setBannerY"), 1);
    EXPECT_EQ(game.host().count("showBanner"), 0) << "the logo wants no banner";
}

TEST(StartUp, BackKeyOpensTheExitPopupOnce) {
    GameHarness game;
    game.launch();
    ScreenManager::getInstance()->changeScene(SCENE_MAP, false);
    ge::EventDispatcher* events = ge::Director::getInstance()->getEventDispatcher();
    events->dispatchKey(ge::KeyCode::ENTER, true);
    events->dispatchKey(ge::KeyCode::ENTER, false);
    EXPECT_EQ(countNamed(scene(), "tuichu"), 0) << "other keys are ignored";
    // Each round is a full press and release with a frame after it. The first opens the popup as a
    // child of the scene, and the next two must find it there and not add another.
    for (int i = 0; i < 3; ++i) {
        events->dispatchKey(ge::KeyCode::BACK, true);
        events->dispatchKey(ge::KeyCode::BACK, false);
        game.step(0.1f);
    }
    EXPECT_EQ(countNamed(scene(), "tuichu"), 1);
}

TEST(StartUp, DraggedCopySwallowsEveryTouch) {
    GameHarness game;
    game.launch();
    ScreenManager::getInstance()->changeScene(SCENE_MAP, false);
    game.step(0.5f);
    auto* popup = ::ge::create<Counter>();
    UiLayer::getInstance()->addChild(popup);
    // Shows first that the popup does get touches at this point; without that, the unchanged count
    // below would prove nothing.
    game.tap(ge::Vec2(400, 500));
    EXPECT_EQ(popup->began, 1);
    ge::Node* copy = ge::Node::create();
    // The effect layer recognises a drag by a child of this name. The node is empty and lies
    // nowhere near the tap, so it is its presence, not its area, that blocks the touch.
    copy->setName("drop_view");
    EffectLayer::getInstance()->addChild(copy);
    game.tap(ge::Vec2(400, 500));
    EXPECT_EQ(popup->began, 1) << "taken by the effect layer";
    // The guard ends as soon as the copy has left the layer, with no other call needed.
    copy->removeFromParent();
    game.tap(ge::Vec2(400, 500));
    EXPECT_EQ(popup->began, 2);
}

TEST(StartUp, LoadingViewBlocksTouches) {
    GameHarness game;
    game.launch();
    ScreenManager::getInstance()->changeScene(SCENE_MAP, false);
    game.step(0.5f);
    auto* popup = ::ge::create<Counter>();
    UiLayer::getInstance()->addChild(popup);
    ScreenManager::getInstance()->changeScene(SCENE_MAP, true);
    // No step is made after the switch, and popups are cleared only 0.3 s into the loading. The
    // popup is thus still on its layer, and the 0 below comes from the loading view taking the
    // touch.
    game.tap(ge::Vec2(400, 500));
    EXPECT_EQ(popup->began, 0);
}

TEST(StartUp, PopupHidingTheBannerBringsItBack) {
    GameHarness game;
    game.launch();
    ScreenManager::getInstance()->changeScene(SCENE_MAP, false);
    ASSERT_TRUE(DataManager::getInstance()->getBannerVisible());
    ge::Node* popup = ge::Node::create();
    // Drops the calls made by the switch to the map, which hides and shows the banner itself.
    game.host().clear();
    UiLayer::getInstance()->addHideBannerUI(popup);
    EXPECT_EQ(game.host().count("hideBanner"), 1);
    // Takes the popup off its layer and shows the banner again, provided that the current screen
    // wants one.
    UiLayer::getInstance()->removeHideBannerUI(popup);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(game.host().count("showBanner"), 1);

    game.host().clear();
    // On a screen without a banner, closing the popup must not bring one up.
    ScreenManager::getInstance()->changeScene(SCENE_LOGO, false);  // no banner wanted
    ge::Node* second = ge::Node::create();
    UiLayer::getInstance()->addHideBannerUI(second);
    UiLayer::getInstance()->removeHideBannerUI(second);
    EXPECT_EQ(game.host().count("showBanner"), 0);
}

TEST(StartUp, BackgroundStopsAndForegroundStartsTheFrames) {
    GameHarness game;
    game.launch();
    GameApp::onBackground();
    EXPECT_FALSE(ge::Director::getInstance()->isAnimating());
    // A full second would be enough to leave the logo, which is gone after 0.6 s when the frames
    // run.
    game.step(1.f);
    EXPECT_EQ(game.currentScene(), SCENE_LOGO) << "no time passes in the background";
    GameApp::onForeground();
    // The logo's wait starts counting only now, so the title comes after the usual time.
    game.step(0.6f);
    EXPECT_EQ(game.currentScene(), SCENE_HOME);
}
