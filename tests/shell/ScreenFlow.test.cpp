// The screen flow from start-up to the map and on to the play steps, as a child walks it.
#include <gtest/gtest.h>

#include "engine/Node.h"
#include "game/shell/ButtonLayer.h"
#include "game/shell/MainLayer.h"
#include "game/state/SceneIds.h"
#include "tests/support/GameHarness.h"

using namespace vg;

TEST(ScreenFlow, StartLogoTitleStoryMap) {
    GameHarness game;
    game.launch();
    EXPECT_EQ(game.currentScene(), SCENE_LOGO);
    game.step(0.6f);
    EXPECT_EQ(game.currentScene(), SCENE_HOME);
    game.step(4.0f);
    ASSERT_TRUE(game.tapNode("start"));
    game.step(1.3f);
    EXPECT_EQ(game.currentScene(), SCENE_JUQING);
    game.step(3.0f);
    EXPECT_FALSE(game.findNode("next")) << "next shows only after the bubble";
    game.step(4.0f);
    ASSERT_TRUE(game.tapNode("next"));
    EXPECT_EQ(game.currentScene(), SCENE_MAP);
}
