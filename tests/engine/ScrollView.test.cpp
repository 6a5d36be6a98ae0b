/*
 * Checks how a scroll view limits, animates and clips its content. Offsets are negative when the
 * content is moved left or down, and the allowed range follows from the view size minus the inner
 * size. The first test needs no scene because it only sets and reads offsets, while the animated
 * one advances with the director's frames. The clipping test draws the same view into the window
 * and into a render texture.
 */
#include "engine/ScrollView.h"

#include <gtest/gtest.h>

#include <cmath>

#include "MediaTestFiles.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/RenderTexture.h"
#include "engine/RenderView.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace {

TEST(ScrollView, OffsetsClampToTheContent) {
    struct Case {
        ge::Size inner;
        ge::Vec2 asked, expected;
    };
    // The lowest offset is view minus content: 100 - 300 = -200 across and 100 - 400 = -300 up,
    // and the highest is 0. Content 60 high leaves 100 - 60 = 40, which lifts it to the top edge.
    // NaN and infinity both end as 0, so neither reaches the layout.
    const Case cases[] = {
        {{300, 400}, {-50, -100}, {-50, -100}},
        {{300, 400}, {-500, -900}, {-200, -300}},
        {{300, 400}, {40, 30}, {0, 0}},
        {{50, 60}, {-10, 0}, {0, 40}},  // smaller than the view: pinned top-left
        {{300, 400}, {NAN, INFINITY}, {0, 0}},
    };
    for (const Case& c : cases) {
        ge::ScrollView* view = ge::ScrollView::create(ge::Size(100, 100));
        view->setInnerSize(c.inner);
        view->setContentOffset(c.asked);
        EXPECT_EQ(view->getContentOffset(), c.expected)
            << c.inner.width << "x" << c.inner.height << " asked " << c.asked.x << "," << c.asked.y;
        EXPECT_GE(view->getContentOffset().x, view->minContainerOffset().x);
        EXPECT_LE(view->getContentOffset().y, view->maxContainerOffset().y);
    }
}

TEST(ScrollView, AnimatedOffsetArrivesAfterItsDuration) {
    ge::Scene* scene = ge::Scene::create();
    ge::Director::getInstance()->runWithScene(scene);
    ge::ScrollView* view = ge::ScrollView::create(ge::Size(100, 100));
    view->setInnerSize(ge::Size(100, 500));
    scene->addChild(view);
    // The target is clamped to 100 - 500 = -400 before the move starts. Halfway, after 15 frames,
    // the offset is therefore -200; heading for -1000 would already have passed -400 by then.
    view->setContentOffsetInDuration(ge::Vec2(0, -1000), 0.5f);
    for (int i = 0; i < 15; ++i) ge::Director::getInstance()->mainLoop(1.f / 60.f);
    EXPECT_NEAR(view->getContentOffset().y, -200.f, 1e-2);
    for (int i = 0; i < 15; ++i) ge::Director::getInstance()->mainLoop(1.f / 60.f);
    EXPECT_NEAR(view->getContentOffset().y, -400.f, 1e-3);  // clamped target
    // One frame beyond the duration shows that the offset rests on the target.
    ge::Director::getInstance()->mainLoop(1.f / 60.f);
    EXPECT_NEAR(view->getContentOffset().y, -400.f, 1e-3);
    ge::Director::getInstance()->reset();
}

// Image rows start at the top, so a height from the bottom is turned over first: height 100 in a
// 400-row image is row 299.
bool litAt(const ge::Image* frame, int x, int yFromBottom) {
    int row = frame->getHeight() - 1 - yFromBottom;
    return frame->getData()[(size_t(row) * frame->getWidth() + x) * 4] > 128;
}

TEST(ScrollView, ClipsItsContentToTheView) {
    media_test::TempFolder files("ge_scroll");
    ge::Director* director = ge::Director::getInstance();
    ge::Scene* scene = ge::Scene::create();
    director->runWithScene(scene);
    ge::ScrollView* view = ge::ScrollView::create(ge::Size(100, 100));
    view->setPosition(50, 50);
    view->setInnerSize(ge::Size(300, 300));
    ge::Sprite* big = ge::Sprite::create(files.writePicture("big.png", 300, 300));
    ASSERT_NE(big, nullptr);
    big->setAnchorPoint(ge::Vec2(0, 0));
    // Content goes into the container, the node that the offset moves, and not into the view
    // itself.
    view->getContainer()->addChild(big);
    scene->addChild(view);

    director->mainLoop(1.f / 60.f);
    ge::Image* frame = director->getRenderView()->captureFrame();
    ASSERT_NE(frame, nullptr);
    // The view covers 50 to 150 both ways, while the picture reaches from 50 to 350. All three
    // points lie on the picture, so only the clip can make the last two dark.
    EXPECT_TRUE(litAt(frame, 100, 100));
    EXPECT_FALSE(litAt(frame, 200, 100)) << "right of the view";
    EXPECT_FALSE(litAt(frame, 100, 200)) << "above the view";
    frame->release();

    // Drawn into a render texture the clip follows that target, and is undone after.
    ge::RenderTexture* target = ge::RenderTexture::create(400, 400);
    ASSERT_NE(target, nullptr);
    target->beginWithClear(0, 0, 0, 0);
    // Visiting the view directly draws it outside the normal frame. It keeps its position, so the
    // same points are inside and outside as before.
    view->visit();
    target->end();
    ge::Image* picture = target->newImage();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(litAt(picture, 100, 100));
    EXPECT_FALSE(litAt(picture, 200, 100));
    picture->release();
    director->reset();
}

}  // namespace
