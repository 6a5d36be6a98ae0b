// A node, a sprite and the renderer need only their run's services: a run with a view and
// renderer of its own makes textures on that view, draws a sprite into it and runs its
// actions, and never makes a frame driver.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ActionManager.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/RenderView.h"
#include "engine/Renderer.h"
#include "engine/RunServices.h"
#include "engine/RunState.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

using namespace ge;

namespace {

constexpr int kSide = 16;

/// A run whose display is a small off-screen view and a renderer the test owns.
class RunServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        view.reset(RenderView::createHeadless(kSide, kSide));
        ASSERT_NE(view, nullptr);
        renderer = std::make_unique<Renderer>(view->getSDLRenderer());
        renderer->setTargetSize(float(kSide), 1.f);
        RunServices::current().setDisplay(view.get(), renderer.get());
    }
    void TearDown() override {
        // Textures go before the view whose device they live on.
        AutoreleasePool::getInstance().drain();
        Texture2D::releaseAllDeviceTextures();
        RunServices::current().setDisplay(nullptr, nullptr);
        renderer.reset();
        view.reset();
    }

    /// A sprite of a plain 4 x 4 colour, centred at `at`.
    static Sprite* square(const Vec2& at, uint8_t red) {
        Image* image = Image::create();
        image->initEmpty(4, 4);
        for (size_t i = 0; i < image->getDataLen(); i += 4) {
            image->getData()[i] = red;
            image->getData()[i + 3] = 255;
        }
        Texture2D* texture = Texture2D::create();
        if (!texture->initWithImage(image)) return nullptr;
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(at);
        return sprite;
    }

    /// Red of the pixel at (x, y) from the top-left of the drawn frame.
    uint8_t redAt(int x, int y) const {
        std::vector<uint8_t> pixels(size_t(kSide) * kSide * 4);
        if (!view->readPixels(pixels.data(), kSide, kSide)) return 1;
        return pixels[(size_t(y) * kSide + size_t(x)) * 4];
    }

    std::unique_ptr<RenderView> view;
    std::unique_ptr<Renderer> renderer;
};

TEST_F(RunServicesTest, ASpriteDrawsIntoTheRunsOwnViewWithoutAFrameDriver) {
    Sprite* sprite = square(Vec2(4.f, 12.f), 200);
    ASSERT_NE(sprite, nullptr);
    renderer->clearTarget(Color4B(0, 0, 0, 255));
    sprite->visit(*renderer, DrawContext());
    renderer->flush();
    // Points are y-up: the square at (4, 12) covers pixels 2..5 of rows 2..5 from the top.
    EXPECT_NEAR(redAt(3, 3), 200, 2);
    EXPECT_EQ(redAt(12, 12), 0);
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(RunState::current().find<Director>(), nullptr);
}

TEST_F(RunServicesTest, ANodeRunsItsActionsAndSchedulesOnTheRunsServices) {
    Node* node = Node::create();
    node->retain();
    node->onEnter();
    node->runAction(MoveBy::create(1.f, Vec2(30.f, 0.f)));
    int ticks = 0;
    node->schedule([&ticks](float) { ++ticks; }, 0.f, "tick");
    RunServices& run = RunServices::current();
    EXPECT_EQ(run.getActionManager()->getNumberOfRunningActionsInTarget(node), 1u);
    for (int i = 0; i < 30; ++i) {
        run.getScheduler()->update(1.f / 60.f);
        run.getActionManager()->update(1.f / 60.f);
    }
    EXPECT_NEAR(node->getPositionX(), 15.f, 1e-3f);
    EXPECT_EQ(ticks, 30);
    node->onExit();
    node->cleanup();
    node->release();
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(run.getActionManager()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(RunState::current().find<Director>(), nullptr);
}

}  // namespace
