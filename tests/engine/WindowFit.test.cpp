// A change of window while the game runs: the view, the director's sizes and safe area, the
// nodes' window fits and the change hooks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Actions.h"
#include "engine/Image.h"
#include "engine/Layer.h"
#include "engine/RenderTexture.h"
#include "engine/RenderView.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

using namespace ge;

namespace {

// The director is shared between tests, so a window size set in one would otherwise be the
// starting size of the next.
class WindowFitTest : public ge_test::EngineTest {
  protected:
    // The next test gets the usual 768 x 1024 view again.
    void TearDown() override {
        ge_test::EngineTest::TearDown();
        Director::getInstance()->setRenderView(RenderView::createHeadless(768, 1024));
    }
};

// Builds a sprite of one opaque colour from raw RGBA bytes, with no picture file involved. With
// the anchor at (0, 0), a sprite of size 8 at the origin covers x and y from 0 to 7, which the
// pixel checks count on.
Sprite* solidSquare(int size, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> pixels(size_t(size) * size * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = r;
        pixels[i + 1] = g;
        pixels[i + 2] = b;
        pixels[i + 3] = 255;
    }
    Texture2D* texture = Texture2D::create();
    texture->initWithData(pixels.data(), size, size);
    Sprite* sprite = Sprite::create();
    sprite->setTexture(texture);
    sprite->setAnchorPoint(Vec2(0, 0));
    return sprite;
}

// Copies out one RGBA pixel, so the result stays valid after the image is released. Rows are
// stored top first, so y is flipped: in a 768 x 1024 image, (2, 2) is row 1024 - 1 - 2 = 1021, at
// byte (1021 * 768 + 2) * 4. The position must lie inside the image, as nothing checks it.
std::vector<uint8_t> pixelAt(const Image* image, int x, int yFromBottom) {
    const uint8_t* p = image->getData() +
                       (size_t(image->getHeight() - 1 - yFromBottom) * image->getWidth() + x) * 4;
    return std::vector<uint8_t>(p, p + 4);
}

}  // namespace

TEST_F(WindowFitTest, TheViewTakesTheNewSizeAndKeepsItsTextures) {
    Director* director = Director::getInstance();
    Sprite* red = solidSquare(8, 255, 0, 0);
    scene->addChild(red);
    Layer* layer = Layer::create();
    scene->addChild(layer);
    // A picture drawn before the change must survive it (a painted face is one).
    RenderTexture* canvas = RenderTexture::create(4, 4);
    ASSERT_NE(canvas, nullptr);
    // The canvas is not part of the scene, so the test holds its own reference while frames run,
    // and gives it back at the end.
    canvas->retain();
    canvas->clear(0.f, 1.f, 0.f, 1.f);

    // The sizes go wide, narrow, back to the starting size, then larger in width than any before,
    // so the view has to both grow and shrink.
    for (Size window : {Size(1024, 768), Size(390, 844), Size(768, 1024), Size(1500, 900)}) {
        ASSERT_TRUE(director->setWindow(window, Insets())) << window.width;
        EXPECT_EQ(director->getVisibleSize(), window);
        EXPECT_EQ(director->getRenderView()->getPointSize(), window);
        EXPECT_EQ(scene->getContentSize(), window);
        EXPECT_EQ(layer->getContentSize(), window);
        frames(1);
        Image* frame = director->getRenderView()->captureFrame();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getWidth(), int(window.width));
        EXPECT_EQ(frame->getHeight(), int(window.height));
        // Still drawn, at the bottom-left in the new window; the rest is cleared.
        EXPECT_EQ(pixelAt(frame, 2, 2), std::vector<uint8_t>({255, 0, 0, 255}));
        // Column 20 is clear of the 8-wide square, and the row is the third from the top, so this
        // also catches a frame that was only partly cleared.
        EXPECT_EQ(pixelAt(frame, 20, int(window.height) - 3), std::vector<uint8_t>({0, 0, 0, 255}));
        frame->release();
        Image* kept = canvas->newImage();
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(pixelAt(kept, 1, 1), std::vector<uint8_t>({0, 255, 0, 255}));
        kept->release();
    }
    canvas->release();
}

TEST_F(WindowFitTest, SizesTheViewCannotTakeChangeNothing) {
    Director* director = Director::getInstance();
    int hooked = 0;
    director->setWindowChangeHook("count", [&] { ++hooked; });
    // The generation is compared afterwards to show that a refused size does not even count as a
    // change.
    const unsigned generation = director->getWindowGeneration();
    // Zero, negative, oversized, not-a-number and infinite sizes are all refused. NaN needs its
    // own care in such a check, since every ordering comparison with it is false and a plain
    // "width <= 0" would let it through.
    for (Size bad :
         {Size(0, 100), Size(100, -5), Size(20000, 100), Size(NAN, 100), Size(INFINITY, INFINITY)})
        EXPECT_FALSE(director->setWindow(bad, Insets()));
    EXPECT_EQ(director->getVisibleSize(), Size(768, 1024));
    EXPECT_EQ(director->getWindowGeneration(), generation);
    EXPECT_EQ(hooked, 0);
    // The same window again is no change either.
    EXPECT_TRUE(director->setWindowSize(Size(768, 1024)));
    EXPECT_EQ(hooked, 0);
}

TEST_F(WindowFitTest, TheSafeAreaIsKeptAsInsetsAndFollowsTheWindow) {
    Director* director = Director::getInstance();
    // The order is top, left, bottom, right. With y counted from the bottom, the bottom inset 34
    // becomes the origin's y, and the height loses 47 + 34 = 81.
    director->setSafeAreaInsets(Insets(47, 0, 34, 0));
    Rect safe = director->getSafeAreaRect();
    EXPECT_EQ(safe.origin, Vec2(0, 34));
    EXPECT_EQ(safe.size, Size(768, 1024 - 81));
    director->setWindowSize(Size(844, 390));
    safe = director->getSafeAreaRect();
    EXPECT_EQ(safe.origin, Vec2(0, 34));
    EXPECT_EQ(safe.size, Size(844, 390 - 81));
    // A rectangle is turned into the insets it leaves.
    director->setSafeAreaRect(Rect(44, 21, 844 - 88, 390 - 21));
    // Worked out in the 844 x 390 window: left 44, bottom 21, right 844 - 44 - 756 = 44, top 390 -
    // 21 - 369 = 0.
    EXPECT_EQ(director->getSafeAreaInsets(), Insets(0, 44, 21, 44));
    // Nonsense insets count as none; insets larger than the window leave an empty area.
    director->setSafeAreaInsets(Insets(NAN, -3, INFINITY, 10));
    EXPECT_EQ(director->getSafeAreaInsets(), Insets(0, 0, 0, 10));
    director->setSafeAreaInsets(Insets(300, 0, 300, 0));
    // The insets add up to 600 in a window 390 high; the height stops at 0 instead of becoming
    // -210.
    EXPECT_EQ(director->getSafeAreaRect().size.height, 0.f);
}

TEST_F(WindowFitTest, FitsRunAtOnceThenChildrenBeforeParentsOnEachChange) {
    Director* director = Director::getInstance();
    std::vector<std::string> order;
    // The fit outlives this helper's call, so it keeps its own copy of the name, while the order
    // list is shared by reference with the test.
    auto fitNamed = [&](Node* node, const std::string& name) {
        node->setName(name);
        node->setWindowFit([&order, name](Node* self) {
            order.push_back(name);
            self->setPositionX(Director::getInstance()->getVisibleSize().width);
        });
    };
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandChild = Node::create();
    fitNamed(parent, "parent");
    fitNamed(child, "child");
    fitNamed(grandChild, "grandChild");
    // Setting a fit runs it straight away, even on a node without a parent, so this is simply the
    // order of the three calls above.
    EXPECT_EQ(order, (std::vector<std::string>{"parent", "child", "grandChild"}));
    EXPECT_EQ(child->getPositionX(), 768.f);
    parent->addChild(child);
    child->addChild(grandChild);
    scene->addChild(parent);
    order.clear();
    director->setWindowSize(Size(600, 1300));
    // Going from the deepest node upwards means a parent's fit sees children that have already
    // taken their new places.
    EXPECT_EQ(order, (std::vector<std::string>{"grandChild", "child", "parent"}));
    EXPECT_EQ(grandChild->getPositionX(), 600.f);
    order.clear();
    director->setSafeAreaInsets(Insets(40, 0, 0, 0));
    EXPECT_EQ(order.size(), 3u) << "insets are a change of window too";
}

TEST_F(WindowFitTest, ANodeOffStageCatchesUpWhenItEnters) {
    Director* director = Director::getInstance();
    int runs = 0;
    Node* waiting = Node::create();
    // The node has no parent while it waits, and later leaves the scene for a moment, so the test
    // keeps a reference of its own until the end.
    waiting->retain();
    waiting->setWindowFit([&runs](Node* self) {
        ++runs;
        self->setPositionY(Director::getInstance()->getVisibleSize().height);
    });
    director->setWindowSize(Size(1024, 768));
    director->setWindowSize(Size(800, 600));
    EXPECT_EQ(runs, 1) << "off stage, nothing runs";
    // Still the height of the first window, 1024, from the run made when the fit was set.
    EXPECT_EQ(waiting->getPositionY(), 1024.f);
    scene->addChild(waiting);
    // Two missed changes cost one run on entering, and that run sees only the latest window, 800 x
    // 600.
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(waiting->getPositionY(), 600.f);
    // Leaving and coming back in the same window does not run it again.
    waiting->removeFromParentAndCleanup(false);
    scene->addChild(waiting);
    EXPECT_EQ(runs, 2);
    waiting->setWindowFit(nullptr);
    director->setWindowSize(Size(700, 700));
    EXPECT_EQ(runs, 2) << "a removed fit is gone";
    waiting->release();
}

TEST_F(WindowFitTest, AFitKeepsItsOwnStateAndHooksRunOncePerKey) {
    Director* director = Director::getInstance();
    Node* node = Node::create();
    scene->addChild(node);
    // The last width lives inside the fit, so the same stored function object must be called each
    // time. The scale goes 384 / 768 = 0.5, then 0.5 * 1536 / 384 = 2. Calling a fresh copy each
    // time would always divide by 768 and end at 1.
    node->setWindowFit([last = 768.f](Node* self) mutable {
        // Scales by how much the window grew since the fit last ran.
        const float now = Director::getInstance()->getVisibleSize().width;
        self->setScale(self->getScale() * now / last);
        last = now;
    });
    int first = 0, second = 0;
    director->setWindowChangeHook("a", [&] { ++first; });
    director->setWindowChangeHook("a", [&] { ++second; });
    director->setWindowSize(Size(384, 1024));
    director->setWindowSize(Size(1536, 1024));
    EXPECT_FLOAT_EQ(node->getScale(), 2.f);
    EXPECT_EQ(first, 0) << "replaced by the second hook of its key";
    EXPECT_EQ(second, 2);
    // An empty hook takes the key away, so the change below leaves the count at 2 while the node's
    // own fit still runs.
    director->setWindowChangeHook("a", nullptr);
    director->setWindowSize(Size(768, 1024));
    EXPECT_EQ(second, 2);
    EXPECT_FLOAT_EQ(node->getScale(), 1.f);
}

TEST_F(WindowFitTest, ARepeatKnowsHowLongItHasRun) {
    Node* node = Node::create();
    scene->addChild(node);
    auto* pulse = RepeatForever::create(
        Sequence::create({ScaleTo::create(1.5f, 0.8f), ScaleTo::create(1.5f, 1.2f)}));
    node->runAction(pulse);
    frames(1056);
    // At 60 frames a second, 1056 frames are 17.6 s: five full cycles of 3 s plus 2.6 s. The
    // elapsed time therefore runs on across cycles and does not start again with each one.
    EXPECT_NEAR(pulse->getElapsed(), 1056.f / 60.f, 1e-3f);
    // A new repeat stepped by that time stands where the old one is.
    Node* twin = Node::create();
    scene->addChild(twin);
    auto* again = RepeatForever::create(
        Sequence::create({ScaleTo::create(1.5f, 0.8f), ScaleTo::create(1.5f, 1.2f)}));
    twin->runAction(again);
    // One large step has to pass through five whole cycles and stop 1.1 s into the second half,
    // growing from 0.8 towards 1.2, just where the frame-by-frame action stands. The small
    // tolerance covers rounding over 1056 additions.
    again->step(pulse->getElapsed());
    EXPECT_NEAR(twin->getScale(), node->getScale(), 1e-4f);
    // Running one more frame shows that both actions also go on alike, not merely that they met at
    // one point.
    frames(1);
    EXPECT_NEAR(twin->getScale(), node->getScale(), 1e-4f);
}

TEST_F(WindowFitTest, ANewViewOfAnotherSizeUnderARunningSceneRefitsIt) {
    Director* director = Director::getInstance();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    // No setWindow call is made here: replacing the view is itself enough to resize the running
    // scene and its layer.
    director->setRenderView(RenderView::createHeadless(640, 480));
    EXPECT_EQ(layer->getContentSize(), Size(640, 480));
    EXPECT_EQ(scene->getContentSize(), Size(640, 480));
}
