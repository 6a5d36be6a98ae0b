// What a turn of the device must keep: the paint on the face, the brush in the child's hand
// (the drag goes on and paints in the new window), and an open popup.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "game/beauty/MakeUpToolView.h"
#include "game/beauty/MakeUpView.h"
#include "game/paint/DrawManager.h"
#include "game/shell/EffectLayer.h"
#include "game/shell/MainLayer.h"
#include "game/shell/ScreenFit.h"
#include "game/shell/ScreenManager.h"
#include "tests/support/GameHarness.h"
#include "tests/window/WindowSupport.h"

using namespace vg;

namespace {

using window_test::Window;

const char* const kLips = "ss_2/ss_zhuangban/ss_kouhong1.png";
const Window kPhone{600, 1300, {47.f, 0.f, 34.f, 0.f}};

std::vector<uint8_t> bytesOf(ge::Image* image) {
    if (!image) return {};
    const uint8_t* data = image->getData();
    return std::vector<uint8_t>(data, data + size_t(image->getWidth()) * image->getHeight() * 4);
}

std::vector<uint8_t> lipsNow() {
    return bytesOf(DrawManager::getInstance()->getInitImageIcon(kLips));
}

class HandAndPaint : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* res = std::getenv("VG_RES_DIR");
        if (!res || !std::filesystem::exists(std::string(res) + "/2.csb"))
            GTEST_SKIP() << "needs the built resource tree";
        game.launch();
        game.step(0.2f);
        ScreenManager::getInstance()->changeScene(SCENE_MAKEUP, false);
        game.step(3.f);
        screen = dynamic_cast<MakeUpView*>(MainLayer::getInstance()->getUINode());
        ASSERT_NE(screen, nullptr);
        MakeUpToolView* bar = screen->getMakeUpToolView();
        ASSERT_NE(bar, nullptr);
        bar->setCurrentPage(5);
        bar->onInitPage(true);
        game.step(0.5f);
        unpainted = lipsNow();
        ASSERT_FALSE(unpainted.empty());
    }

    /// Pixels of the lips' paint that differ from before any stroke.
    size_t paintedCount(const std::vector<uint8_t>& rgba) const {
        size_t n = 0;
        for (size_t i = 0; i + 3 < rgba.size() && i + 3 < unpainted.size(); i += 4)
            n += std::memcmp(&rgba[i], &unpainted[i], 4) != 0;
        return n;
    }

    ge::Vec2 mouth() {
        ge::Sprite* lips = screen->getLayer("kouhong");
        return lips->convertToWorldSpace(
            ge::Vec2(lips->getContentSize().width / 2, lips->getContentSize().height / 2));
    }

    ge::Vec2 lipstick() {
        ge::Node* tool = game.findNode("tool5/kouhong");
        return tool ? GameHarness::centreOf(tool) : ge::Vec2(-1, -1);
    }

    static ge::EventDispatcher* events() {
        return ge::Director::getInstance()->getEventDispatcher();
    }

    /// Moves a held touch in even steps, one frame each.
    void moveHeld(int id, const ge::Vec2& from, const ge::Vec2& to, int frames) {
        for (int i = 1; i <= frames; ++i) {
            events()->dispatchTouchMoved(id, from + (to - from) * (float(i) / float(frames)));
            game.step(1.f / 60.f);
        }
    }

    GameHarness game;
    MakeUpView* screen = nullptr;
    std::vector<uint8_t> unpainted;
};

TEST_F(HandAndPaint, ThePaintOnTheFaceSurvivesATurn) {
    ge::Vec2 from = lipstick();
    ASSERT_GE(from.x, 0.f);
    game.drag(from, mouth() + ge::Vec2(60, -60), 1.2f);
    game.step(0.5f);
    const std::vector<uint8_t> before = lipsNow();
    ASSERT_GT(paintedCount(before), 0u) << "the stroke painted the lips";
    ge::Texture2D* lipsPicture = screen->getLayer("kouhong")->getTexture();

    window_test::turnTo(kPhone);
    game.step(1.f);
    EXPECT_EQ(ge::Director::getInstance()->getVisibleSize(), ge::Size(600, 1300));
    EXPECT_EQ(dynamic_cast<MakeUpView*>(MainLayer::getInstance()->getUINode()), screen)
        << "the same screen, not a new one";
    const std::vector<uint8_t> after = lipsNow();
    EXPECT_EQ(before, after) << "every painted pixel is kept";
    // And the lips still show that picture.
    ge::Sprite* lips = screen->getLayer("kouhong");
    ASSERT_NE(lips, nullptr);
    EXPECT_EQ(lips->getTexture(), lipsPicture);
}

TEST_F(HandAndPaint, TheBrushInTheHandStaysThereAndPaintsInTheNewWindow) {
    const ge::Vec2 from = lipstick();
    ASSERT_GE(from.x, 0.f);
    const int id = 77;
    events()->dispatchTouchBegan(id, from);
    // The stroke that paints the lips on the tablet, kept in the lips' own points; part of
    // the way the tip has not reached them yet.
    ge::Sprite* lips = screen->getLayer("kouhong");
    const ge::Vec2 end = mouth() + ge::Vec2(60, -60);
    const ge::Vec2 halfway = from + (end - from) * 0.3f;
    const ge::Vec2 localHalfway = lips->convertToNodeSpace(halfway);
    const ge::Vec2 localEnd = lips->convertToNodeSpace(end);
    moveHeld(id, from, halfway, 40);
    game.step(0.6f);  // held still while it grows to its size in the hand
    ge::Node* held = EffectLayer::getInstance()->getChildByName("drop_view");
    ASSERT_NE(held, nullptr) << "the lipstick is in the hand";
    const float tabletScale = held->getScaleX();

    window_test::turnTo(kPhone);
    game.step(0.5f);
    ASSERT_EQ(EffectLayer::getInstance()->getChildByName("drop_view"), held)
        << "the same lipstick is still in the hand";
    // Sized for the phone as a drag begun there would be.
    EXPECT_NEAR(held->getScaleX() / tabletScale, ScreenFit::getScreenSmallScale(768, 1024), 1e-4f);
    ASSERT_EQ(paintedCount(lipsNow()), 0u);

    // The finger goes on over the same part of the face, now at the phone's points (brush
    // and face shrank alike, so the tip follows the same path on the lips).
    const ge::Vec2 resumed = lips->convertToWorldSpace(localHalfway);
    const ge::Vec2 target = lips->convertToWorldSpace(localEnd);
    moveHeld(id, halfway, resumed, 1);
    moveHeld(id, resumed, target, 50);
    events()->dispatchTouchEnded(id, target);
    game.step(0.5f);
    EXPECT_GT(paintedCount(lipsNow()), 100u) << "the stroke after the turn painted the lips";
    EXPECT_EQ(EffectLayer::getInstance()->getChildByName("drop_view"), nullptr);
}

}  // namespace
