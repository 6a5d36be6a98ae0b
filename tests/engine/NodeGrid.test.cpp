/*
 * Checks a tile fade in two ways: first the function that gives a tile's scale for a progress
 * value, then real frames drawn through a NodeGrid and read back as pixels. The second test covers
 * the view with a white sprite, runs the fade on the grid node and steps the director, so a tile
 * that is gone shows black. It uses the shared director and resets it at the end.
 */
#include "engine/NodeGrid.h"

#include <gtest/gtest.h>

#include "MediaTestFiles.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/RenderView.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace {

TEST(TiledFadeOut, TilesShrinkFromTheTopRightTowardsTheBottomLeft) {
    const int n = 8;
    for (int row = 0; row < n; ++row) {
        for (int col = 0; col < n; ++col) {
            EXPECT_EQ(ge::TiledFadeOut::tileScaleAt(col, row, n, n, 0.f), 1.f);
            EXPECT_EQ(ge::TiledFadeOut::tileScaleAt(col, row, n, n, 1.f), 0.f);
        }
    }
    for (float t : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
        SCOPED_TRACE(t);
        for (int row = 0; row < n; ++row) {
            for (int col = 0; col < n; ++col) {
                float s = ge::TiledFadeOut::tileScaleAt(col, row, n, n, t);
                // A tile nearer the top-right corner is never bigger than its neighbours.
                if (col + 1 < n) {
                    EXPECT_LE(ge::TiledFadeOut::tileScaleAt(col + 1, row, n, n, t), s);
                }
                if (row + 1 < n) {
                    EXPECT_LE(ge::TiledFadeOut::tileScaleAt(col, row + 1, n, n, t), s);
                }
            }
        }
    }
    // At 0.2 the top-right tile is already shrinking, while at 0.6 the bottom-left one is still
    // whole, which fixes the direction of the sweep.
    EXPECT_LT(ge::TiledFadeOut::tileScaleAt(n - 1, n - 1, n, n, 0.2f), 1.f);
    EXPECT_EQ(ge::TiledFadeOut::tileScaleAt(0, 0, n, n, 0.6f), 1.f);
    EXPECT_EQ(ge::TiledFadeOut::create(1.f, 0, 8), nullptr);
}

// Reads one pixel of the last frame as (r, g, b); y from the bottom in points.
ge::Color3B pixelAt(float x, float y) {
    ge::RenderView* view = ge::Director::getInstance()->getRenderView();
    ge::Image* frame = view->captureFrame();
    int h = frame->getHeight();
    // Image rows run from the top, so y is flipped: with a height of 100, y = 5 reads row 94. Each
    // pixel takes 4 bytes. Nothing checks the range here, so x and y must lie inside the frame.
    const uint8_t* p = frame->getData() + (size_t(h - 1 - int(y)) * frame->getWidth() + int(x)) * 4;
    ge::Color3B color(p[0], p[1], p[2]);
    frame->release();
    return color;
}

TEST(NodeGrid, FadeOutDrawsTheSubtreeAsShrinkingTiles) {
    media_test::TempFolder files("ge_grid");
    ge::Director* director = ge::Director::getInstance();
    ge::Scene* scene = ge::Scene::create();
    director->runWithScene(scene);
    ge::Size win = director->getVisibleSize();
    ge::NodeGrid* grid = ge::NodeGrid::create();
    ge::Sprite* white = ge::Sprite::create(files.writePicture("white.png", 64, 64));
    ASSERT_NE(white, nullptr);
    white->setAnchorPoint(ge::Vec2(0, 0));
    white->setScale(win.width / 64.f, win.height / 64.f);
    grid->addChild(white);
    scene->addChild(grid);

    director->mainLoop(1.f / 60.f);
    EXPECT_EQ(pixelAt(win.width - 5, win.height - 5), ge::Color3B::WHITE)
        << "no grid: plain drawing";

    // A duration of 1.5 s is 90 steps, so the first 45 stop half way, and the 46 after them go one
    // step past the end.
    grid->runAction(ge::TiledFadeOut::create(1.5f, 8, 8));
    for (int i = 0; i < 45; ++i) director->mainLoop(1.f / 60.f);  // half way
    EXPECT_TRUE(grid->hasGrid());
    float tw = win.width / 8.f, th = win.height / 8.f;
    EXPECT_EQ(pixelAt(win.width - tw / 2, win.height - th / 2), ge::Color3B::BLACK);
    EXPECT_EQ(pixelAt(tw / 2, th / 2), ge::Color3B::WHITE);
    EXPECT_EQ(grid->getTileScale(0, 0), 1.f);
    EXPECT_EQ(grid->getTileScale(7, 7), 0.f);

    for (int i = 0; i < 46; ++i) director->mainLoop(1.f / 60.f);
    EXPECT_EQ(pixelAt(tw / 2, th / 2), ge::Color3B::BLACK) << "every tile gone at the end";
    director->reset();
}

}  // namespace
