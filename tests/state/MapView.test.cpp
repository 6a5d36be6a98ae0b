// The level map: the flag, the level-to-screen table and one choice per visit.
#include <gtest/gtest.h>

#include "engine/Node.h"
#include "game/app/MapView.h"
#include "game/shell/MainLayer.h"
#include "game/shell/ScreenManager.h"
#include "game/state/DataManager.h"
#include "game/state/MapManager.h"
#include "tests/support/GameHarness.h"

using namespace vg;

namespace {

struct OnTheMap : ::testing::Test {
    GameHarness game;
    MapView* map = nullptr;
    // A failed ASSERT in SetUp also stops the test body from running, so no test goes on without a
    // MapView.
    void SetUp() override {
        game.launch();
        ScreenManager::getInstance()->changeScene(SCENE_MAP, false);
        game.step(0.5f);  // the top bar's fold-in is over
        map = dynamic_cast<MapView*>(MainLayer::getInstance()->getUINode());
        ASSERT_NE(map, nullptr);
        if (!game.findNode("level#1")) GTEST_SKIP() << "built resources without the map";
    }
};

}  // namespace

// The level alone does not settle level 5: partners 1 and 2 lead to SCENE_NANDRESSUP, 3 and 4 to
// SCENE_NVMAKEUP. The partner is therefore stored in the DataManager before each lookup. Level 7,
// past the last one, gives 0.
TEST(MapLevels, LevelsLeadToTheirScreensAndLevelFiveFollowsThePartner) {
    GameHarness game;
    struct Case {
        int level, partner;
        CURRENTSCENE scene;
    };
    const Case cases[] = {{1, 1, SCENE_MASK},       {2, 1, SCENE_MAKEUP},
                          {3, 1, SCENE_DRESSUP},    {4, 1, SCENE_SELECTPARTNER},
                          {5, 1, SCENE_NANDRESSUP}, {5, 2, SCENE_NANDRESSUP},
                          {5, 3, SCENE_NVMAKEUP},   {5, 4, SCENE_NVMAKEUP},
                          {6, 1, SCENE_SHOW},       {7, 1, 0}};
    for (const Case& c : cases) {
        DataManager::getInstance()->setSelectPartner(c.partner);
        EXPECT_EQ(MapManager::getSceneForLevel(c.level), c.scene) << c.level << "/" << c.partner;
    }
}

TEST_F(OnTheMap, FreshLaunchPutsTheFlagOnLevelOne) {
    ge::Node* flag = game.findNode("flag");
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->getPosition(), game.findNode("level#1")->getPosition());
}

TEST_F(OnTheMap, EachLevelAsksForItsScreenWithLoading) {
    for (int level = 1; level <= 6; ++level) {
        // The previous round ended on a level's own screen, so each round goes back to the map and
        // waits out the fold-in again.
        ScreenManager::getInstance()->changeScene(SCENE_MAP, false);
        game.step(0.5f);
        ASSERT_TRUE(game.tapNode("level#" + std::to_string(level))) << level;
        // The chosen level is recorded at the touch, before a frame has run; only the screen
        // change waits for the press. The checks at 0.25 s and 0.35 s lie on either side of its
        // 0.3 s.
        EXPECT_EQ(MapManager::getInstance()->getCurrentMap(), level);
        game.step(0.25f);
        EXPECT_EQ(game.currentScene(), SCENE_MAP) << "0.3 s press first";
        game.step(0.1f);
        EXPECT_EQ(game.currentScene(), MapManager::getSceneForLevel(level)) << level;
    }
}

TEST_F(OnTheMap, TwoQuickTapsStartOneSwitch) {
    ASSERT_TRUE(game.tapNode("level#2"));
    // tapNode returns true because the node is found and touched, even though the map ignores the
    // choice. The current level staying at 2 is what shows that the first tap won.
    ASSERT_TRUE(game.tapNode("level#3"));
    EXPECT_EQ(MapManager::getInstance()->getCurrentMap(), 2);
    game.host().clear();
    game.step(0.4f);
    EXPECT_EQ(game.currentScene(), SCENE_MAKEUP);
    EXPECT_EQ(game.host().count("hideBanner"), 1) << "one switch";
}

// SetUp has already used 0.5 s of the flag's rest, so the three checks fall at 3.9 s, 4.1 s and
// 4.7 s: before, during and after the jump. Changing the wait in SetUp shifts them all.
TEST_F(OnTheMap, FlagJumpsInPlaceEveryFewSeconds) {
    ge::Node* flag = game.findNode("flag");
    ASSERT_NE(flag, nullptr);
    const ge::Vec2 rest = flag->getPosition();
    game.step(3.4f);  // 3.9 s since the map was built
    EXPECT_NEAR(flag->getPositionY(), rest.y, 0.01f) << "rests 4 s";
    game.step(0.2f);
    EXPECT_GT(flag->getPositionY(), rest.y + 10.f) << "mid-jump";
    game.step(0.6f);
    EXPECT_NEAR(flag->getPositionY(), rest.y, 0.01f);
}
