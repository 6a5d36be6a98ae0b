// Each shell screen draws a picture (not a blank frame). Set VG_SHOT_DIR to keep the PNGs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "engine/Image.h"
#include "game/shell/ScreenManager.h"
#include "tests/support/GameHarness.h"

using namespace vg;

namespace {

/// Distinct colours in a coarse sample of the picture.
size_t colourCount(const std::string& png) {
    // Reads every 16th pixel of every 16th row, which is enough to tell a picture from a flat
    // fill. A file that cannot be loaded counts as 0 colours, so it fails the callers' check for
    // more than 8.
    ge::Image* image = ge::Image::create();
    if (!image || !image->initWithFile(png)) return 0;
    std::set<uint32_t> colours;
    const uint8_t* p = image->getData();
    for (int y = 0; y < image->getHeight(); y += 16) {
        for (int x = 0; x < image->getWidth(); x += 16) {
            // Pixels are taken as four bytes each in rows without padding. The fourth byte is left
            // out of the colour, so a difference in alpha alone does not count.
            const uint8_t* px = p + (size_t(y) * image->getWidth() + x) * 4;
            colours.insert(uint32_t(px[0]) << 16 | uint32_t(px[1]) << 8 | px[2]);
        }
    }
    return colours.size();
}

}  // namespace

TEST(ScreenShots, LogoTitleStoryAndMapArePainted) {
    GameHarness game;
    const char* keep = std::getenv("VG_SHOT_DIR");
    // Without the variable the pictures go to the harness's own data directory.
    const std::string dir = keep ? keep : game.dataDir();
    game.launch();
    struct Shot {
        const char* name;
        float wait;
        CURRENTSCENE scene;
    };
    // The waits add up, because one game runs through all the rows: the logo is taken at 0.1 s,
    // the loading at 1.0 s and the title at 5.0 s. The story and the map wait 0 here since their
    // branches below do the stepping. The order of the rows is fixed, as each tap needs the screen
    // of the row before.
    const Shot shots[] = {{"logo", 0.1f, SCENE_LOGO},
                          {"loading", 0.9f, SCENE_HOME},
                          {"title", 4.0f, SCENE_HOME},
                          {"story", 0.f, SCENE_JUQING},
                          {"map", 0.f, SCENE_MAP}};
    for (const Shot& shot : shots) {
        if (shot.scene == SCENE_JUQING) {
            ASSERT_TRUE(game.tapNode("start"));
            // Long enough for the loading and the story bubble, after which the "next" button that
            // the following row taps is on show.
            game.step(8.5f);
        }
        if (shot.scene == SCENE_MAP) {
            ASSERT_TRUE(game.tapNode("next"));
            game.step(1.0f);
        }
        game.step(shot.wait);
        EXPECT_EQ(game.currentScene(), shot.scene) << shot.name;
        const std::string png = dir + "/shell_" + shot.name + ".png";
        ASSERT_TRUE(game.screenshot(png)) << png;
        EXPECT_GT(colourCount(png), 8u) << shot.name << " looks blank";
    }
}

TEST(ScreenShots, TallPhoneMapWithTheFoldOutOpen) {
    HarnessOptions options;
    options.width = 1080;
    options.height = 1920;
    options.safeAreaTop = 60.f;
    GameHarness game(options);
    const char* keep = std::getenv("VG_SHOT_DIR");
    const std::string dir = keep ? keep : game.dataDir();
    game.launch();
    ScreenManager::getInstance()->changeScene(SCENE_MASK, false);
    game.step(1.f);
    ASSERT_TRUE(game.tapNode("btn_set_on"));
    game.step(0.6f);
    const std::string png = dir + "/shell_tall_bar.png";
    ASSERT_TRUE(game.screenshot(png));
    EXPECT_GT(colourCount(png), 8u);
    ge::Node* home = game.findNode("btn_home");
    ASSERT_NE(home, nullptr);
    // y grows upwards, so a button under the 60-unit safe area must have its centre below 1920 -
    // 60 = 1860.
    EXPECT_LT(GameHarness::centreOf(home).y, 1920.f - 60.f) << "below the notch";
}
