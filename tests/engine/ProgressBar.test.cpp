/*
 * Draws a solid red bar through the director and reads the captured frame back, so the tests check
 * what a percentage really shows as well as what the getter returns. The bar sits at the origin
 * with a corner anchor, which makes picture coordinates and frame coordinates the same. One bar
 * serves all directions, with a new frame drawn after each change.
 */
#include "engine/ProgressBar.h"

#include <gtest/gtest.h>

#include <cmath>

#include "MediaTestFiles.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/RenderView.h"
#include "engine/Scene.h"

namespace {

// Frame rows run from the top, so the height is flipped: in a 100-row frame, yFromBottom 20 reads
// row 79. Only the red byte decides.
bool litAt(const ge::Image* frame, int x, int yFromBottom) {
    int row = frame->getHeight() - 1 - yFromBottom;
    return frame->getData()[(size_t(row) * frame->getWidth() + x) * 4] > 128;
}

TEST(ProgressBar, PercentClampsAndRevealsFromTheChosenSide) {
    media_test::TempFolder files("ge_bar");
    std::string picture = files.writePicture("bar.png", 100, 40, 255, 0, 0);
    ge::Director* director = ge::Director::getInstance();
    ge::Scene* scene = ge::Scene::create();
    director->runWithScene(scene);
    ge::ProgressBar* bar = ge::ProgressBar::create(picture);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getContentSize(), ge::Size(100, 40));
    EXPECT_EQ(bar->getPercent(), 100.f);
    bar->setAnchorPoint(ge::Vec2(0, 0));
    bar->setPosition(0, 0);
    scene->addChild(bar);

    // NaN fails both comparisons below, so storing it unchanged would be noticed.
    for (float asked : {-5.f, 250.f, float(NAN)}) {
        bar->setPercent(asked);
        EXPECT_GE(bar->getPercent(), 0.f);
        EXPECT_LE(bar->getPercent(), 100.f);
    }

    struct Case {
        ge::ProgressBar::Direction direction;
        int litX, litY, darkX, darkY;  // points inside / outside the shown 40 %
    };
    // Of 100 columns, 40 % is 0 to 39 from the left or 60 to 99 from the right, so column 50 is
    // dark both ways. Of 40 rows it is the lowest 16, between heights 10 and 20.
    const Case cases[] = {
        {ge::ProgressBar::Direction::FromLeft, 30, 20, 50, 20},
        {ge::ProgressBar::Direction::FromRight, 70, 20, 50, 20},
        {ge::ProgressBar::Direction::FromBottom, 50, 10, 50, 20},
    };
    bar->setPercent(40);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.direction));
        bar->setDirection(c.direction);
        director->mainLoop(1.f / 60.f);
        ge::Image* frame = director->getRenderView()->captureFrame();
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(litAt(frame, c.litX, c.litY));
        EXPECT_FALSE(litAt(frame, c.darkX, c.darkY));
        frame->release();
    }
    director->reset();
}

}  // namespace
