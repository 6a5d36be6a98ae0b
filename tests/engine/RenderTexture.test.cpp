/*
 * Draws a tiny picture with known bytes into off-screen targets and compares what comes back,
 * pixel by pixel. Each test follows the same path: a texture becomes a sprite, the sprite is
 * visited between begin and end, and the target is then read as an image, saved to a file or drawn
 * again as a texture. The picture mixes opaque, clear and partly clear pixels, so swapped rows,
 * lost alpha and alpha applied twice all show up as differences. Images from newImage and
 * captureFrame are released by the test that asked for them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Image.h"
#include "engine/RenderTexture.h"
#include "engine/RenderView.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

using namespace ge;
using ge_test::EngineTest;

namespace {

/// A 4 x 2 picture: top row red, green, blue, clear; bottom row white, half-alpha
/// orange, quarter-alpha cyan, black.
const uint8_t kPixels[] = {255, 0,   0,   255, 0,   255, 0, 255, 0, 0,   255, 255, 0, 0, 0, 0,
                           255, 255, 255, 255, 255, 128, 0, 128, 0, 200, 200, 64,  0, 0, 0, 255};

// Fatal assertions need a function that returns void, so a failed upload is reported here without
// stopping the test.
Texture2D* makeTexture() {
    Texture2D* texture = Texture2D::create();
    EXPECT_TRUE(texture->initWithData(kPixels, 4, 2));
    return texture;
}

// Rows run from the top with four bytes a pixel: in an image 8 wide, pixel (2, 1) starts at byte
// 40. The pointer leads into the image's own buffer, so use it before releasing the image.
const uint8_t* pixelAt(const Image* image, int x, int y) {
    return image->getData() + (size_t(y) * image->getWidth() + x) * 4;
}

// Takes the largest difference instead of the sum, so a tolerance of 2 bounds each channel by
// itself.
int channelDifference(const uint8_t* a, const uint8_t* b) {
    int worst = 0;
    for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int(a[c]) - int(b[c])));
    return worst;
}

}  // namespace

TEST_F(EngineTest, RenderTextureReadsBackUprightAndExact) {
    Sprite* sprite = Sprite::createWithTexture(makeTexture());
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setPosition(2, 1);  // world (2, 1) = picture column 2, second row from the bottom
    RenderTexture* target = RenderTexture::create(8, 4);
    ASSERT_NE(target, nullptr);
    target->begin();
    sprite->visit();
    target->end();
    Image* image = target->newImage();
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->getWidth(), 8);
    ASSERT_EQ(image->getHeight(), 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The sprite's lower edge is 1 above the bottom of a target 4 high, so its two rows
            // land on image rows 1 and 2. Pixel (3, 2) gives sx 1 and sy 1, which is byte 20 of
            // kPixels, the half-alpha orange.
            int sx = x - 2, sy = y - 1;  // picture rows: image row 1 is the sprite's top row
            bool inside = sx >= 0 && sx < 4 && sy >= 0 && sy < 2;
            static const uint8_t clear[4] = {0, 0, 0, 0};
            const uint8_t* expected = inside ? kPixels + (sy * 4 + sx) * 4 : clear;
            // Opaque and clear pixels come back exactly; partly clear ones within rounding.
            int tolerance = expected[3] == 255 || expected[3] == 0 ? 0 : 2;
            SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
            EXPECT_LE(channelDifference(pixelAt(image, x, y), expected), tolerance);
        }
    }
    image->release();
}

TEST_F(EngineTest, CapturedPictureLooksLikeTheOriginalWhenDrawnAgain) {
    // Puts the picture over an enlarged backdrop, because wrong alpha shows only when blended with
    // colours behind it. The caller releases the returned frame.
    auto drawOver = [&](Node* picture) {
        scene->removeAllChildren();
        Sprite* backdrop = Sprite::createWithTexture(makeTexture());
        backdrop->setScale(8.f);
        backdrop->setAnchorPoint(Vec2(0, 0));
        scene->addChild(backdrop);
        scene->addChild(picture);
        Director::getInstance()->drawScene();
        return Director::getInstance()->getRenderView()->captureFrame();
    };
    Sprite* original = Sprite::createWithTexture(makeTexture());
    original->setAnchorPoint(Vec2(0, 0));
    original->setPosition(4, 4);
    original->setScale(2.f);
    // The second drawOver empties the scene and with it drops the scene's reference, so this one
    // keeps the sprite alive until the release at the end.
    original->retain();
    // At scale 2 the original covers columns 4 to 11 and heights 4 to 7, which fits in 16 x 16.
    // The copy shows the whole target from the origin, so the picture lands where the original
    // was.
    RenderTexture* capture = RenderTexture::create(16, 16);
    capture->begin();
    original->visit();
    capture->end();
    Image* direct = drawOver(original);
    Sprite* copy = Sprite::createWithTexture(capture->getTexture());
    copy->setAnchorPoint(Vec2(0, 0));
    Image* again = drawOver(copy);
    ASSERT_TRUE(direct && again);
    int worst = 0;
    // Compares the lower left 32 x 32 corner, which is as wide as the backdrop (4 x 8) and higher
    // than it (2 x 8). The 1024 is the frame height the loop relies on: rows 992 to 1023.
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            worst = std::max(worst, channelDifference(pixelAt(direct, x, 1024 - 32 + y),
                                                      pixelAt(again, x, 1024 - 32 + y)));
        }
    }
    EXPECT_LE(worst, 3);
    direct->release();
    again->release();
    original->release();
}

TEST_F(EngineTest, RenderTextureSavesPngWithAlpha) {
    RenderTexture* target = RenderTexture::create(4, 2);
    Sprite* sprite = Sprite::createWithTexture(makeTexture());
    sprite->setAnchorPoint(Vec2(0, 0));
    target->begin();
    sprite->visit();
    target->end();
    std::string path = testing::TempDir() + "ge_render_texture.png";
    ASSERT_TRUE(target->saveToFile(path));
    Image* loaded = Image::create();
    ASSERT_TRUE(loaded->initWithFile(path));
    EXPECT_EQ(loaded->getWidth(), 4);
    EXPECT_EQ(pixelAt(loaded, 3, 0)[3], 0);    // the clear pixel stays clear
    EXPECT_EQ(pixelAt(loaded, 0, 0)[0], 255);  // red on the top row
    EXPECT_NEAR(pixelAt(loaded, 1, 1)[3], 128, 1);
    std::remove(path.c_str());
    EXPECT_FALSE(target->saveToFile("/no/such/folder/x.png"));
}

TEST_F(EngineTest, TextureUpdateRegionReplacesOnlyThatRectangle) {
    Texture2D* texture = makeTexture();
    const uint8_t yellow[8] = {255, 255, 0, 255, 255, 255, 0, 255};
    // The arguments are the bytes, 8 bytes per source row, then x, y, width and height. The first
    // call fills columns 1 and 2; the second asks for columns 3 and 4, of which only 3 exists.
    texture->updateRegion(yellow, 8, 1, 1, 2, 1);
    texture->updateRegion(yellow, 8, 3, 1, 2, 1);  // clipped at the right edge
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setAnchorPoint(Vec2(0, 0));
    RenderTexture* target = RenderTexture::create(4, 2);
    target->begin();
    sprite->visit();
    target->end();
    Image* image = target->newImage();
    const uint8_t* row1 = pixelAt(image, 0, 1);
    // Offset 16 is the first pixel of the bottom row, the white one left of the updated rectangle.
    EXPECT_EQ(channelDifference(row1, kPixels + 16), 0);
    for (int x = 1; x < 4; ++x) EXPECT_EQ(channelDifference(pixelAt(image, x, 1), yellow), 0);
    EXPECT_EQ(channelDifference(pixelAt(image, 0, 0), kPixels), 0);
    image->release();
}
