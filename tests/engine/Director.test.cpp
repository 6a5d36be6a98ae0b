/*
 * Checks the frame loop, drawing, scene changes and cache purging through the director, on the
 * headless view that the fixture sets up. Time moves only when a test asks for frames, so
 * positions and call orders can be compared exactly or within rounding. Drawing tests render tiny
 * solid-colour textures, capture the frame and read single pixels back, and they also count draw
 * calls to check batching. Hooks given to the director outlive a test, so what they capture is
 * held through shared pointers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/ActionManager.h"
#include "engine/Actions.h"
#include "engine/EventDispatcher.h"
#include "engine/Image.h"
#include "engine/Layer.h"
#include "engine/RenderView.h"
#include "engine/Renderer.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

using namespace ge;
using ge_test::EngineTest;

namespace {

// Builds an opaque square texture of one colour. It is returned without a retain, so a caller that
// needs it for longer must hand it to an owner such as a sprite.
Texture2D* solidTexture(uint8_t r, uint8_t g, uint8_t b, int size = 4) {
    std::vector<uint8_t> pixels(size_t(size) * size * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = r;
        pixels[i + 1] = g;
        pixels[i + 2] = b;
        pixels[i + 3] = 255;
    }
    Texture2D* texture = Texture2D::create();
    texture->initWithData(pixels.data(), size, size);
    return texture;
}

// Image rows run from the top down while scene y runs upwards, so the row is flipped: in an image
// 1024 rows high, yFromBottom 0 reads row 1023. The coordinates are not range-checked.
std::vector<uint8_t> pixel(const Image* image, int x, int yFromBottom) {
    const uint8_t* p = image->getData() +
                       (size_t(image->getHeight() - 1 - yFromBottom) * image->getWidth() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace

TEST_F(EngineTest, MainLoopOrderIsSchedulesActionsHooksThenDrawing) {
    // Hooks stay for the whole process, so the log they touch must outlive the test.
    auto log = std::make_shared<std::vector<std::string>>();
    Node* node = Node::create();
    scene->addChild(node);
    // A zero delay makes this due in the very first frame, the only one the test runs.
    node->scheduleOnce([log](float) { log->push_back("schedule"); }, 0.f, "s");
    node->runAction(CallFunc::create([log] { log->push_back("action"); }));
    Director::getInstance()->addFrameHook([log] {
        // Logs only when the schedule and the action have both run. A hook called too early would
        // add nothing and fail the comparison; once the log holds three entries, the hook stays
        // quiet in the frames of later tests.
        if (log->size() == 2) log->push_back("hook");
    });
    frames(1);
    EXPECT_EQ(*log, std::vector<std::string>({"schedule", "action", "hook"}));
}

TEST_F(EngineTest, DrawsInOrderWithNegativeZBehindTheParent) {
    // The textures are 4x4 and all anchors are bottom-left. The parent covers x and y 0 to 3, the
    // child behind it is scaled to 0 to 7, and the one in front starts at y = 2.
    Sprite* parent = Sprite::createWithTexture(solidTexture(255, 0, 0));
    Sprite* behind = Sprite::createWithTexture(solidTexture(0, 255, 0));
    Sprite* front = Sprite::createWithTexture(solidTexture(0, 0, 255));
    parent->setAnchorPoint(Vec2(0, 0));
    behind->setAnchorPoint(Vec2(0, 0));
    front->setAnchorPoint(Vec2(0, 0));
    behind->setScale(2.f);     // sticks out right of the parent
    front->setPosition(0, 2);  // covers the parent's upper half
    parent->addChild(front, 1);
    parent->addChild(behind, -1);
    scene->addChild(parent);
    Director::getInstance()->drawScene();
    Image* frame = Director::getInstance()->getRenderView()->captureFrame();
    ASSERT_NE(frame, nullptr);
    // In turn: the parent hiding the green child, the front child over the parent, the green part
    // that sticks out past x = 3, and the empty background past x = 7.
    EXPECT_EQ(pixel(frame, 1, 0), std::vector<uint8_t>({255, 0, 0, 255}));
    EXPECT_EQ(pixel(frame, 1, 3), std::vector<uint8_t>({0, 0, 255, 255}));
    EXPECT_EQ(pixel(frame, 6, 1), std::vector<uint8_t>({0, 255, 0, 255}));
    EXPECT_EQ(pixel(frame, 9, 1), std::vector<uint8_t>({0, 0, 0, 255}));
    frame->release();
    // One texture per sprite: three batches.
    EXPECT_EQ(Director::getInstance()->getLastDrawCalls(), 3);
}

TEST_F(EngineTest, SpritesSharingATextureAreOneDrawCallAndTintMultiplies) {
    Texture2D* white = solidTexture(255, 255, 255);
    for (int i = 0; i < 5; ++i) {
        Sprite* sprite = Sprite::createWithTexture(white);
        sprite->setAnchorPoint(Vec2(0, 0));
        // Five 4-pixel sprites side by side fill x 0 to 19; the fifth starts at 16.
        sprite->setPosition(float(i * 4), 0);
        sprite->setColor(Color3B(255, 128, 0));
        scene->addChild(sprite);
    }
    scene->getChildren()[4]->setOpacity(0);
    Director::getInstance()->drawScene();
    EXPECT_EQ(Director::getInstance()->getLastDrawCalls(), 1);
    Image* frame = Director::getInstance()->getRenderView()->captureFrame();
    std::vector<uint8_t> tinted = pixel(frame, 1, 1);
    EXPECT_EQ(tinted[0], 255);
    // White times the tint gives the tint itself, 128; the margin of 1 allows for rounding in the
    // renderer.
    EXPECT_NEAR(tinted[1], 128, 1);
    EXPECT_EQ(tinted[2], 0);
    // x = 17 lies in the fifth sprite, whose opacity is 0, so the background shows.
    EXPECT_EQ(pixel(frame, 17, 1), std::vector<uint8_t>({0, 0, 0, 255}));
    frame->release();
}

TEST_F(EngineTest, StoppedAnimationFreezesTimeButStillDrainsThePool) {
    Director* director = Director::getInstance();
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(1.f, Vec2(60, 0)));
    director->stopAnimation();
    // Made only to leave something in the autorelease pool.
    Node::create();
    size_t queued = AutoreleasePool::getInstance().size();
    EXPECT_GT(queued, 0u);
    frames(30);
    EXPECT_EQ(AutoreleasePool::getInstance().size(), 0u);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0.f);
    director->startAnimation();
    frames(30);
    // 30 frames of 1/60 s are half of the 1 s move, so 30 of 60 units. Had the 30 frozen frames
    // counted as well, the node would already be at 60.
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3f);
}

TEST_F(EngineTest, SafeAreaDefaultsToTheWindowAndLayersFillIt) {
    Director* director = Director::getInstance();
    EXPECT_EQ(director->getVisibleSize(), Size(768, 1024));
    Rect safe = director->getSafeAreaRect();
    EXPECT_EQ(safe.size, Size(768, 1024));
    director->setSafeAreaRect(Rect(0, 40, 768, 944));
    EXPECT_EQ(director->getSafeAreaRect().origin.y, 40.f);
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(768, 1024));
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0, 0));
}

TEST_F(EngineTest, ReplaceSceneAndResetTearEverythingDown) {
    Director* director = Director::getInstance();
    Node* node = Node::create();
    scene->addChild(node);
    // An endless action, a repeating schedule and a listener would all stay registered unless the
    // scene change cleans up the old nodes.
    node->runAction(RepeatForever::create(RotateBy::create(1.f, 90)));
    node->schedule([](float) {}, 0.f, "tick");
    auto* listener = EventListenerTouchOneByOne::create();
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    Scene* next = Scene::create();
    director->replaceScene(next);
    // These checks come before the next frame for two reasons: they show that the swap and the
    // clean-up happen inside replaceScene, and a frame drains the pool, after which the old node
    // may be gone.
    EXPECT_EQ(director->getRunningScene(), next);
    EXPECT_FALSE(node->isRunning());
    EXPECT_EQ(director->getActionManager()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(director->getEventDispatcher()->getListenerCount(), 0u);
    frames(1);
    director->reset();
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(director->getTotalFrames(), 0u);
    frames(1);  // a run without a scene is fine
}

TEST_F(EngineTest, PurgeDropsOnlyUnusedTexturesAndRunsPurgeHooks) {
    TextureCache* cache = TextureCache::getInstance();
    Image* image = Image::create();
    ASSERT_TRUE(image->initEmpty(2, 2));
    Texture2D* used = cache->addImage(image, "used");
    cache->addImage(image, "unused");
    scene->addChild(Sprite::createWithTexture(used));
    // Shared with the hook by value, so the counter lives as long as the hook does.
    auto purged = std::make_shared<int>(0);
    Director::getInstance()->addPurgeHook([purged] { ++*purged; });
    // Drains the autorelease pool first, so that a reference still waiting there cannot make the
    // second texture look used. The sprite in the scene keeps the first one in use.
    frames(1);
    Director::getInstance()->purgeCachedData();
    EXPECT_EQ(cache->getTextureForKey("used"), used);
    EXPECT_EQ(cache->getTextureForKey("unused"), nullptr);
    EXPECT_EQ(*purged, 1);
}
