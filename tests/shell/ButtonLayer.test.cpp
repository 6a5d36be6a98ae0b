// The top bar: buttons per screen, the fold-out, next and map and home, the music switch.
#include <gtest/gtest.h>

#include "engine/Node.h"
#include "game/shell/ButtonLayer.h"
#include "game/shell/EffectLayer.h"
#include "game/shell/ScreenManager.h"
#include "game/shell/UiLayer.h"
#include "game/state/SoundManager.h"
#include "tests/support/GameHarness.h"

using namespace vg;

namespace {

ButtonLayer* bar() {
    return ButtonLayer::getInstance();
}

struct OnScreen : ::testing::Test {
    GameHarness game;
    void SetUp() override { game.launch(); }
    // The half second after the switch lets the bar settle before a test reads it.
    void enter(CURRENTSCENE scene) {
        ScreenManager::getInstance()->changeScene(scene, false);
        game.step(0.5f);
    }
    // findNode passes over nodes that are not on screen: on the home screen it returns null for
    // btn_set_on because the bar is hidden. A result that isn't null therefore means the button
    // can be seen.
    bool shown(const char* name) { return game.findNode(name) != nullptr; }
};

}  // namespace

TEST_F(OnScreen, EachScreenShowsItsButtons) {
    struct Case {
        CURRENTSCENE scene;
        bool bar, next, map;
    };
    // On the home and story rows the bar is hidden while next and map keep their own flags set.
    // isVisible reads only that flag, so true here doesn't mean the button can be seen.
    const Case cases[] = {
        {SCENE_HOME, false, true, true},          {SCENE_JUQING, false, true, true},
        {SCENE_MAP, true, false, false},          {SCENE_MAKEUP, true, true, true},
        {SCENE_SELECTPARTNER, true, false, true}, {SCENE_NVMAKEUP, true, true, true},
        {SCENE_SHOW, true, false, true},
    };
    for (const Case& c : cases) {
        enter(c.scene);
        EXPECT_EQ(bar()->isVisible(), c.bar) << c.scene;
        EXPECT_EQ(bar()->getNextButton()->isVisible(), c.next) << c.scene;
        EXPECT_EQ(bar()->getMapButton()->isVisible(), c.map) << c.scene;
        EXPECT_EQ(shown("btn_set_on"), c.bar) << c.scene;
        EXPECT_FALSE(shown("btn_home")) << "folded in on every switch";
    }
}

TEST_F(OnScreen, FoldOutOpensAndAnyOtherTouchClosesIt) {
    enter(SCENE_NVMAKEUP);
    ASSERT_TRUE(game.tapNode("btn_set_on"));
    game.step(0.5f);
    EXPECT_TRUE(shown("btn_set_off"));
    EXPECT_FALSE(shown("btn_set_on"));
    for (const char* name : {"btn_home", "btn_music_on", "btn_save", "btn_common", "btn_map"}) {
        EXPECT_TRUE(shown(name)) << name;
    }
    EXPECT_FALSE(shown("btn_music_off"));
    ge::Node* home = game.findNode("btn_home");
    ge::Node* map = game.findNode("btn_map");
    ge::Node* save = game.findNode("btn_save");
    // The unfolded buttons lie on two lines from the settings button: home is level with it to the
    // right, while save and map share a column, with map twice as far along as save.
    EXPECT_GT(home->getPositionX(), 0.f);
    EXPECT_FLOAT_EQ(home->getPositionY(), 0.f);
    EXPECT_NEAR(map->getPositionY(), save->getPositionY() * 2, 0.01f);
    EXPECT_FLOAT_EQ(home->getRotation(), 0.f);

    game.tap(ge::Vec2(400, 500));  // no button there
    game.step(0.5f);
    EXPECT_TRUE(shown("btn_set_on"));
    EXPECT_FALSE(shown("btn_home"));
    EXPECT_FALSE(shown("btn_save"));
    // Unlike the others, the map button is not hidden when the bar folds in. It moves back to its
    // resting place below the settings button, hence the negative height.
    EXPECT_TRUE(shown("btn_map")) << "the map button rests under the settings button";
    EXPECT_LT(game.findNode("btn_map")->getPositionY(), 0.f);
}

TEST_F(OnScreen, NextLeadsToTheMapExceptFromTheSecondGirlsMakeup) {
    enter(SCENE_MASK);
    // The handlers are called with no sender here and below, so they must not rely on one.
    bar()->onNext(nullptr);
    EXPECT_EQ(game.currentScene(), SCENE_MAP);
    enter(SCENE_NVMAKEUP);
    ASSERT_TRUE(game.tapNode("btn_next"));
    EXPECT_EQ(game.currentScene(), SCENE_NVDRESSUP);
    // Gives the scene change time to run out before the next one is asked for.
    game.step(3.f);
    bar()->onHome(nullptr);
    EXPECT_EQ(game.currentScene(), SCENE_HOME);
    game.step(3.f);
    enter(SCENE_DRESSUP);
    bar()->onMap(nullptr);
    EXPECT_EQ(game.currentScene(), SCENE_MAP);
}

TEST_F(OnScreen, NextSparkleOnlyWhenItAppears) {
    enter(SCENE_MAP);
    SoundManager* sound = SoundManager::getInstance();
    const size_t effects = EffectLayer::getInstance()->getChildrenCount();
    // The map screen starts with next hidden, so the first call makes it appear and plays the
    // sound. The second changes nothing and must stay silent. Only after it has been hidden does
    // showing it play the sound again, giving 2.
    bar()->setNextVisible(true);
    bar()->setNextVisible(true);
    EXPECT_EQ(sound->countPlayed("lingling.mp3"), 1);
    EXPECT_LE(EffectLayer::getInstance()->getChildrenCount(), effects + 1);
    bar()->setNextVisible(false);
    EXPECT_FALSE(bar()->getNextButton()->isVisible());
    bar()->setNextVisible(true);
    EXPECT_EQ(sound->countPlayed("lingling.mp3"), 2);
}

TEST_F(OnScreen, MusicSwitchSwapsButtonsAndIsStored) {
    enter(SCENE_MASK);
    bar()->onSetOn(nullptr);
    game.step(0.5f);
    ge::Node* on = game.findNode("btn_music_on");
    ASSERT_NE(on, nullptr);
    // Kept now because the button is hidden after the tap, and the off button must take exactly
    // this place.
    const ge::Vec2 place = on->getPosition();
    ASSERT_TRUE(game.tapNode("btn_music_on"));
    game.step(0.4f);
    // The button names tell the present state, not the action: tapping btn_music_on turns the
    // sound off, and tapping btn_music_off turns it on again.
    EXPECT_FALSE(SoundManager::getInstance()->getSoundFlag());
    EXPECT_FALSE(shown("btn_music_on"));
    ge::Node* off = game.findNode("btn_music_off");
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(off->getPosition(), place);
    ASSERT_TRUE(game.tapNode("btn_music_off"));
    EXPECT_TRUE(SoundManager::getInstance()->getSoundFlag());
}

TEST_F(OnScreen, MoreGamesCallsTheHostAndSaveOpensThePhotoPopup) {
    enter(SCENE_MAP);
    bar()->onSetOn(nullptr);
    game.step(0.5f);
    ASSERT_TRUE(game.tapNode("btn_common"));
    EXPECT_EQ(game.host().count("showCommon"), 1);
    // Cleared so that the hideBanner count below covers only what opening the popup does.
    game.host().clear();
    const size_t popups = UiLayer::getInstance()->getChildrenCount();
    ASSERT_TRUE(game.tapNode("btn_save"));
    EXPECT_EQ(UiLayer::getInstance()->getChildrenCount(), popups + 1);
    EXPECT_EQ(game.host().count("hideBanner"), 1) << "the popup hides the wanted banner";
}

TEST_F(OnScreen, DragSlidesTheBarAwayAndBack) {
    enter(SCENE_MASK);
    ge::Node* menu = game.findNode("btn_set_on")->getParent();
    // The buttons don't move themselves; their parent nodes do. The left one is compared with its
    // saved place: it goes 200 points to the left and must come back to exactly where it was.
    const ge::Vec2 home = menu->getPosition();
    bar()->onDropStartAction();
    game.step(0.35f);
    EXPECT_FLOAT_EQ(menu->getPositionX(), home.x - 200.f);
    EXPECT_FLOAT_EQ(bar()->getNextButton()->getParent()->getPositionX(), 200.f);
    bar()->onDropEndAction();
    game.step(0.35f);
    EXPECT_EQ(menu->getPosition(), home);
}

TEST_F(OnScreen, HiddenBarTakesNoTouches) {
    enter(SCENE_HOME);
    EXPECT_EQ(game.findNode("btn_set_on"), nullptr);
    // The bar is shown for a moment only to learn where the button is, since findNode can't find
    // it while the bar is hidden. It is hidden again before the tap.
    bar()->setVisible(true);
    ge::Node* button = game.findNode("btn_set_on");
    ASSERT_NE(button, nullptr);
    const ge::Vec2 at = GameHarness::centreOf(button);
    bar()->setVisible(false);
    game.tap(at);
    game.step(0.5f);
    // Shown again before the check, because under a hidden bar btn_set_off would not be found even
    // if the fold-out had opened.
    bar()->setVisible(true);
    EXPECT_EQ(game.findNode("btn_set_off"), nullptr) << "the fold-out did not open";
}

TEST_F(OnScreen, CornerButtonRestsUnderTheMenuByScreen) {
    ge::Node* corner = bar()->getCornerButton();
    if (!corner) GTEST_SKIP() << "no corner button in this build";
    struct Case {
        CURRENTSCENE scene;
        float steps;  // how many button steps below the menu, plus 20 points
    };
    // The map screen has no map button under the settings button, so the corner button sits one
    // step down; on the makeup screen the map button takes that place and it sits two steps down.
    for (const Case& c : {Case{SCENE_MAP, 1.f}, Case{SCENE_MAKEUP, 2.f}}) {
        enter(c.scene);
        ge::Node* setOn = game.findNode("btn_set_on");
        ASSERT_NE(setOn, nullptr);
        // One step is the button's height plus a gap of 10. With a height of 90 the step is 100,
        // so the corner button rests 120 points below the menu on the map screen and 220 on the
        // makeup screen.
        const float gy = setOn->getContentSize().height + 10.f;  // scale 1 on this window
        const ge::Vec2 home = setOn->getParent()->getPosition();
        EXPECT_FLOAT_EQ(corner->getPositionX(), home.x) << c.scene;
        EXPECT_NEAR(corner->getPositionY(), home.y - (gy * c.steps + 20.f), 0.01f) << c.scene;
    }
}
