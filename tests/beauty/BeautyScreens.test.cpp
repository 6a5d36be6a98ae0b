// The beauty screens with the real layouts and pictures: a stroke on the face shows on screen
// where the brush went. Screenshots are kept in the temp folder for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/RenderView.h"
#include "game/beauty/MakeUpToolView.h"
#include "game/beauty/MakeUpView.h"
#include "game/beauty/MaskToolView.h"
#include "game/beauty/MaskView.h"
#include "game/paint/DrawManager.h"
#include "game/shell/MainLayer.h"
#include "game/shell/ScreenManager.h"
#include "game/state/DataManager.h"
#include "tests/support/GameHarness.h"

using namespace vg;

namespace {

// Draws first, so that the capture shows the state the last step left. The caller releases the
// image.
ge::Image* frame() {
    ge::Director::getInstance()->drawScene();
    return ge::Director::getInstance()->getRenderView()->captureFrame();
}

// World y grows upwards while image rows run down from the top, so y is flipped: in an image 1024
// high, y = 0 is row 1023. The pointer leads into the image's own data and is good only until the
// image is released. The range is not checked.
const uint8_t* pixelAt(ge::Image* image, const ge::Vec2& p) {
    return image->getData() +
           (int(p.x) + image->getWidth() * (image->getHeight() - 1 - int(p.y))) * 4;
}

// A painted pixel of the layer (inside the stroke), in world points; (-1, -1) when none.
ge::Vec2 paintedPoint(ge::Sprite* layer, const std::string& start) {
    ge::Image* buffer = DrawManager::getInstance()->getInitImageIcon(start);
    int w = buffer->getWidth(), h = buffer->getHeight();
    // Wants an alpha of at least 200 at three points on a diagonal, 3 pixels apart each way, so a
    // faint edge or a lone pixel does not count as the stroke.
    auto solid = [&](int x, int y) {
        for (int d = -3; d <= 3; d += 3)
            if (buffer->getData()[(x + d + w * (h - y - d)) * 4 + 3] < 200) return false;
        return true;
    };
    // The margin of 4 keeps the diagonal inside the buffer: at y = 4 and d = -3 the row is h - 1,
    // the last one. Every second pixel is tried, from the bottom up.
    for (int y = 4; y < h - 4; y += 2)
        for (int x = 4; x < w - 4; x += 2)
            if (solid(x, y)) return layer->convertToWorldSpace(ge::Vec2(x + 0.5f, y + 0.5f));
    return ge::Vec2(-1, -1);
}

// Launches a new game for each test, and skips the test when the built resources are not there.
class BeautyScreens : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::getenv("VG_RES_DIR") ||
            !std::filesystem::exists(std::string(std::getenv("VG_RES_DIR")) + "/2.csb"))
            GTEST_SKIP() << "needs the built resource tree";
        game.launch();
        game.step(1.f);
    }
    void open(int scene) {
        ScreenManager::getInstance()->changeScene(scene, true);
        // Four seconds of game time is well past the 1.5 s after which the screens' bars arrive,
        // so the tools can be found.
        game.step(4.f);
    }
    std::string shot(const char* name) {
        return name;  // into the test's working folder in the build tree, to look at
    }
    GameHarness game;
};

TEST_F(BeautyScreens, TheLipstickShowsWhereTheBrushWent) {
    open(SCENE_MAKEUP);
    auto* screen = dynamic_cast<MakeUpView*>(MainLayer::getInstance()->getUINode());
    ASSERT_NE(screen, nullptr);
    MakeUpToolView* bar = screen->getMakeUpToolView();
    ASSERT_NE(bar, nullptr);
    // The lipstick is looked up under tool5 below, so the bar is turned to that page first.
    bar->setCurrentPage(5);
    bar->onInitPage(true);
    game.step(0.3f);
    // Taken after the page has settled and before the drag, as the picture to compare with.
    ge::Image* before = frame();

    ge::Sprite* lips = screen->getLayer("kouhong");
    ASSERT_NE(lips, nullptr);
    // Drags and pixel lookups both work in world points, so the middle of the layer is converted
    // from its own coordinates.
    ge::Vec2 mouth = lips->convertToWorldSpace(
        ge::Vec2(lips->getContentSize().width / 2, lips->getContentSize().height / 2));
    ge::Node* lipstick = game.findNode("tool5/kouhong");
    ASSERT_NE(lipstick, nullptr);
    // Hold the lipstick tilted so that its tip sweeps across the mouth.
    ge::Vec2 from = GameHarness::centreOf(lipstick);
    game.drag(from, mouth + ge::Vec2(60, -60), 1.2f);
    game.step(0.5f);
    ge::Image* after = frame();
    game.screenshot(shot("vg_beauty_makeup.png"));

    // The paint is read from the buffer kept under the layer's start picture, and the screen is
    // then checked at the same spot. This ties what was painted to what is shown.
    ge::Vec2 painted = paintedPoint(lips, "ss_2/ss_zhuangban/ss_kouhong1.png");
    // Stops here when nothing was painted, since (-1, -1) would make pixelAt read outside the
    // image.
    ASSERT_GE(painted.x, 0) << "the stroke painted the lip layer";
    const uint8_t* was = pixelAt(before, painted);
    const uint8_t* now = pixelAt(after, painted);
    // Compares red, green and blue only; the fourth byte, alpha, is left out.
    EXPECT_NE(std::vector<uint8_t>(was, was + 3), std::vector<uint8_t>(now, now + 3))
        << "the painting shows on screen at " << painted.x << "," << painted.y;
    // Released only now, because was and now point into these images.
    before->release();
    after->release();
}

// The same check on the skin care screen, where the cleanser is taken from tool1 without turning a
// page first.
TEST_F(BeautyScreens, TheCleanserFoamShowsWhereTheBrushWent) {
    open(SCENE_MASK);
    auto* screen = dynamic_cast<MaskView*>(MainLayer::getInstance()->getUINode());
    ASSERT_NE(screen, nullptr);
    ge::Image* before = frame();
    // The cast keeps a null pointer null, so the check below still catches a missing child. It
    // does not check the type, so the child has to be a sprite.
    auto* foam = static_cast<ge::Sprite*>(screen->getFaceChild("ximiannai"));
    ASSERT_NE(foam, nullptr);
    ge::Vec2 cheek = foam->convertToWorldSpace(
        ge::Vec2(foam->getContentSize().width / 2, foam->getContentSize().height / 2));
    ge::Node* cleanser = game.findNode("tool1/ximiannai");
    ASSERT_NE(cleanser, nullptr);
    game.drag(GameHarness::centreOf(cleanser), cheek + ge::Vec2(80, -80), 1.2f);
    game.step(0.5f);
    ge::Image* after = frame();
    game.screenshot(shot("vg_beauty_mask.png"));
    ge::Vec2 painted = paintedPoint(foam, "ss_1/ss_shiyong/ss_ximiannai0.png");
    ASSERT_GE(painted.x, 0);
    const uint8_t* was = pixelAt(before, painted);
    const uint8_t* now = pixelAt(after, painted);
    EXPECT_NE(std::vector<uint8_t>(was, was + 3), std::vector<uint8_t>(now, now + 3));
    before->release();
    after->release();
}

}  // namespace
