// The brush painter on small hand-made pictures: stamp geometry, the three pixel rules,
// picture bounds, caching and the texture refresh.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/RenderView.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "game/paint/DrawManager.h"
#include "tests/support/ScratchFolders.h"

using namespace vg;

namespace {

// One colour in the byte order in which writePicture lays out a pixel.
struct Rgba {
    uint8_t r, g, b, a;
};

// Common ground for the painter tests. DrawManager is a singleton that outlives a test and keeps
// its pictures by path, so each test works on files of its own; the helpers write those files,
// feed samples to the manager, or ask it for stamps without painting.
class DrawManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A path prefix, not a folder: the test's name is followed by "_" and then the file name.
        // Two tests can both write a "start" picture without meeting the other's cached buffer.
        dir_ = vgtest::makeScratchFolder("paint_") + "/" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_";
        sprite_ = ge::Sprite::create();
        sprite_->retain();
        sprite_->setAnchorPoint(ge::Vec2(0.f, 0.f));
        sprite_->setPosition(0.f, 0.f);
        // The counter of samples since the last texture refresh lives in the singleton, so a count
        // left by an earlier test would shift the refreshes in this one.
        dm()->setDrawLockNum(0);
    }
    // Gives back the reference that SetUp took with retain.
    void TearDown() override { sprite_->release(); }

    static DrawManager* dm() { return DrawManager::getInstance(); }

    std::string writePicture(const std::string& name, int w, int h, Rgba fill) {
        std::vector<uint8_t> pixels(size_t(w) * h * 4);
        for (size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = fill.r;
            pixels[i + 1] = fill.g;
            pixels[i + 2] = fill.b;
            pixels[i + 3] = fill.a;
        }
        ge::Image image;
        EXPECT_TRUE(image.initWithRawData(pixels.data(), w, h));
        const std::string path = dir_ + name + ".png";
        EXPECT_TRUE(image.saveToPNG(path));
        return path;
    }

    // Pixel (x, y) in node coordinates: row height - y from the top.
    static const uint8_t* at(ge::Image* image, int x, int y) {
        // Valid y runs from 1 to the height: in a picture 4 high, y = 4 is row 0 of the buffer and
        // y = 1 is row 3. y = 0 would point one row past the end.
        return image->getData() + (x + image->getWidth() * (image->getHeight() - y)) * 4;
    }

    // Sends one touch sample through the manager's main entry. With isAuto false only the circle
    // at p is stamped; with true the gap from the previous point is filled with strips as well.
    void sample(ge::Vec2 p, DRAWTYPE type, int radius, bool isAuto = false) {
        dm()->onDrawImage(sprite_, p, start_, source_, type, radius, isAuto);
    }

    void usePictures(int w, int h, Rgba start, Rgba source) {
        start_ = writePicture("start", w, h, start);
        source_ = writePicture("source", w, h, source);
    }

    // Returns the stamps for a move from a to b without painting them: first the circle at b, then
    // the strips from a to b. It leaves radius, draw type and the auto flag changed in the shared
    // manager, which a caller that paints afterwards has to keep in mind.
    std::vector<DrawRect> stampsBetween(ge::Vec2 a, ge::Vec2 b, DRAWTYPE type, int r) {
        dm()->setRadius(r);
        dm()->setDrawType(type);
        dm()->setIsAuto(true);
        dm()->getDrawRects().clear();
        dm()->onDecodeDrawImage(a, b);
        std::vector<DrawRect> rects = dm()->getDrawRects();
        // The list belongs to the manager, so it is emptied after the copy; otherwise these stamps
        // would stay queued there.
        dm()->getDrawRects().clear();
        return rects;
    }

    std::string dir_, start_, source_;
    ge::Sprite* sprite_ = nullptr;
};

// Compares one stamp field by field. The four edges are inclusive, so a strip one pixel wide has
// left equal to right.
void expectRect(const DrawRect& r, int left, int right, int bottom, int top, int cx, int cy,
                bool circle) {
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.right, right);
    EXPECT_EQ(r.bottom, bottom);
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.centerX, cx);
    EXPECT_EQ(r.centerY, cy);
    EXPECT_EQ(r.circle, circle);
}

TEST_F(DrawManagerTest, CircleStampTruncatesTowardZero) {
    auto rects = stampsBetween({100.6f, 50.2f}, {100.6f, 50.2f}, DRAW_COVER, 25);
    ASSERT_GE(rects.size(), 1u);
    // 100.6 - 25 = 75.6 gives 75 and 100.6 + 25 = 125.6 gives 125; the centre becomes (100, 50).
    expectRect(rects[0], 75, 125, 25, 75, 100, 50, true);
    // Truncation is toward zero, also left of the origin.
    rects = stampsBetween({-3.5f, -0.5f}, {-3.5f, -0.5f}, DRAW_COVER, 2);
    // The edges are cut from the unrounded sum, not derived from the cut centre: the top is -0.5 +
    // 2 = 1.5, so 1, while the centre row 0 plus 2 would give 2.
    expectRect(rects[0], -5, -1, -2, 1, -3, 0, true);
}

TEST_F(DrawManagerTest, SamePointGivesOneCircleAndOneStrip) {
    auto cover = stampsBetween({40.5f, 30.5f}, {40.5f, 30.5f}, DRAW_COVER, 25);
    ASSERT_EQ(cover.size(), 2u);
    // A cover strip is a single row across the brush: 40.5 - 25 and 40.5 + 25 give 15 and 65, and
    // both bottom and top are 30.
    expectRect(cover[1], 15, 65, 30, 30, 40, 30, false);
    auto copy = stampsBetween({40.5f, 30.5f}, {40.5f, 30.5f}, DRAW_COPY, 25);
    ASSERT_EQ(copy.size(), 2u);
    // The copy strip is thicker, 5 to each side of the point: 30.5 - 5 gives 25 and 30.5 + 5 gives
    // 35.
    expectRect(copy[1], 15, 65, 25, 35, 40, 30, false);
}

TEST_F(DrawManagerTest, HorizontalGapFillsElevenCopyStrips) {
    auto rects = stampsBetween({50.f, 50.f}, {60.f, 50.f}, DRAW_COPY, 25);
    // One circle at the end point plus a strip for each x from 50 to 60, both ends included: 1 +
    // 11 = 12.
    ASSERT_EQ(rects.size(), 12u);
    expectRect(rects[0], 35, 85, 25, 75, 60, 50, true);
    for (int i = 0; i <= 10; ++i) {
        SCOPED_TRACE(i);
        expectRect(rects[1 + i], 45 + i, 55 + i, 25, 75, 50 + i, 50, false);
        EXPECT_EQ(rects[1 + i].top - rects[1 + i].bottom + 1, 51);
        EXPECT_EQ(rects[1 + i].right - rects[1 + i].left + 1, 11);
    }
}

// The filler walks the longer axis one pixel at a time and cuts the other coordinate to a whole
// number. From (10, 10) to (13, 19) y takes ten values while x gains a third per step, so x stays
// 10 for three strips before it becomes 11.
TEST_F(DrawManagerTest, GapSamplesFollowTheSlope) {
    struct Case {
        ge::Vec2 a, b;
        std::vector<int> xs, ys;  // strip centres in order
        bool vertical;
    };
    const std::vector<Case> cases = {
        {{50.f, 50.f},
         {50.f, 44.f},
         {50, 50, 50, 50, 50, 50, 50},
         {50, 49, 48, 47, 46, 45, 44},
         true},
        {{10.f, 10.f},
         {13.f, 19.f},
         {10, 10, 10, 11, 11, 11, 12, 12, 12, 13},
         {10, 11, 12, 13, 14, 15, 16, 17, 18, 19},
         true},
        {{10.f, 10.f}, {5.f, 12.f}, {10, 9, 8, 7, 6, 5}, {10, 10, 10, 11, 11, 12}, false},
        {{10.f, 10.f}, {10.5f, 10.2f}, {10}, {10}, true},
    };
    // The last case moves less than a pixel, so both points fall on (10, 10) and one strip
    // remains, laid as a row just as for two equal points.
    for (const Case& c : cases) {
        auto rects = stampsBetween(c.a, c.b, DRAW_COVER, 3);
        // The extra entry is the circle, which comes first and is skipped below.
        ASSERT_EQ(rects.size(), c.xs.size() + 1);
        for (size_t i = 0; i < c.xs.size(); ++i) {
            SCOPED_TRACE(i);
            const DrawRect& r = rects[i + 1];
            EXPECT_EQ(r.centerX, c.xs[i]);
            EXPECT_EQ(r.centerY, c.ys[i]);
            // A strip lies across the direction of travel: moving along y it is a row 2 * 3 = 6
            // wide from edge to edge, moving along x it is a column 6 high.
            EXPECT_EQ(r.right - r.left, c.vertical ? 6 : 0);
            EXPECT_EQ(r.top - r.bottom, c.vertical ? 0 : 6);
        }
    }
}

TEST_F(DrawManagerTest, CopyPaintsStrictlyInsideTheCircle) {
    usePictures(200, 100, {0, 0, 0, 0}, {10, 20, 30, 255});
    dm()->onDrawBegan({100.6f, 50.2f});
    sample({100.6f, 50.2f}, DRAW_COPY, 25);
    // The manager hands out the very buffer it paints into, so pixels can be read here without
    // going through the texture.
    ge::Image* image = dm()->getInitImageIcon(start_);
    EXPECT_EQ(at(image, 125, 50)[3], 0);  // distance squared 625 is not below 625
    EXPECT_EQ(at(image, 124, 50)[0], 10);
    EXPECT_EQ(at(image, 124, 50)[3], 255);
    EXPECT_EQ(at(image, 100, 75)[3], 0);
    EXPECT_EQ(at(image, 100, 26)[2], 30);
    // Counts over the whole picture, so a pixel painted outside the circle shows up as well as one
    // missed inside. The start picture is transparent and the source opaque, which makes alpha 255
    // the mark of a painted pixel.
    int painted = 0, expected = 0;
    for (int x = 0; x < 200; ++x)
        for (int y = 1; y <= 100; ++y) {
            if ((x - 100) * (x - 100) + (y - 50) * (y - 50) < 625) ++expected;
            if (at(image, x, y)[3] == 255) ++painted;
        }
    EXPECT_EQ(painted, expected);
}

TEST_F(DrawManagerTest, PicturesEdgesAreClippedNotOverrun) {
    usePictures(8, 6, {0, 0, 0, 0}, {1, 2, 3, 255});
    ge::Image* image = dm()->getInitImageIcon(start_);
    // A stamp far larger than the picture paints every pixel once (rows y = 1 .. 6).
    sample({4.f, 3.f}, DRAW_COPY, 40);
    for (size_t i = 3; i < image->getDataLen(); i += 4) EXPECT_EQ(image->getData()[i], 255);
    // Stamps hanging off every edge stay inside the buffer.
    for (ge::Vec2 p : {ge::Vec2(-30.f, -30.f), ge::Vec2(300.f, 3.f), ge::Vec2(3.f, 300.f)})
        sample(p, DRAW_CLEAR, 35, true);
    EXPECT_EQ(image->getDataLen(), 8u * 6u * 4u);
    // An absurd brush still paints only the picture.
    for (DRAWTYPE type : {DRAW_COPY, DRAW_COVER, DRAW_CLEAR})
        sample({4.f, 3.f}, type, 2000000000, true);
    EXPECT_EQ(image->getData()[3], 255);
}

TEST_F(DrawManagerTest, RowZeroLiesPastTheBufferAndTheTopRowIsHeight) {
    usePictures(4, 4, {0, 0, 0, 0}, {9, 9, 9, 255});
    ge::Image* image = dm()->getInitImageIcon(start_);
    // At y = 0 the one pixel inside the circle has no row in the buffer, so the sample must change
    // nothing.
    sample({1.f, 0.f}, DRAW_COPY, 1);  // only (1, 0) lies inside a radius-1 circle
    for (size_t i = 3; i < image->getDataLen(); i += 4) EXPECT_EQ(image->getData()[i], 0);
    // y equal to the height is the first row in memory, so pixel (2, 4) starts at byte 2 * 4.
    sample({2.f, 4.f}, DRAW_COPY, 1);
    EXPECT_EQ(image->getData()[2 * 4 + 3], 255);  // top row, third column
}

TEST_F(DrawManagerTest, CoverWeightFallsOffFromTheCentre) {
    usePictures(100, 100, {100, 100, 100, 100}, {250, 250, 250, 250});
    sample({50.5f, 50.5f}, DRAW_COVER, 10);
    ge::Image* image = dm()->getInitImageIcon(start_);
    struct Case {
        int x, y, value;
    };
    // centre: the source exactly; distance r - 1: 0.9 * 100 + 0.1 * 250; diagonal
    // distance trunc(sqrt(72)) = 8: 0.8 * 100 + 0.2 * 250.
    for (Case c : {Case{50, 50, 250}, Case{59, 50, 115}, Case{50, 41, 115}, Case{56, 56, 130},
                   Case{60, 50, 100}}) {
        // Packs the position into one number for the failure message: (59, 50) reads 59050.
        SCOPED_TRACE(c.x * 1000 + c.y);
        for (int ch = 0; ch < 4; ++ch) EXPECT_EQ(at(image, c.x, c.y)[ch], c.value);
    }
}

TEST_F(DrawManagerTest, CoverAtRadiusMinusOneMatchesTheFormula) {
    usePictures(80, 80, {200, 7, 0, 255}, {0, 255, 13, 40});
    const int r = 25;
    sample({40.f, 40.f}, DRAW_COVER, r);
    ge::Image* image = dm()->getInitImageIcon(start_);
    const float w = 1.f / float(r);
    const uint8_t start[4] = {200, 7, 0, 255}, source[4] = {0, 255, 13, 40};
    for (int ch = 0; ch < 4; ++ch) {
        // The result is cut, not rounded: the second channel is 0.96 * 7 + 0.04 * 255 = 16.92 and
        // is stored as 16.
        EXPECT_EQ(at(image, 40 + r - 1, 40)[ch], int((1.f - w) * start[ch] + w * source[ch]));
        EXPECT_EQ(at(image, 40, 40)[ch], source[ch]);
    }
    // A literal beside the formula, so that an error shared by the test and the painter would
    // still show: 0.96 * 200 = 192.
    EXPECT_EQ(at(image, 40 + r - 1, 40)[0], 192);
}

TEST_F(DrawManagerTest, ClearThreeTimesGives102Then163Then199) {
    usePictures(20, 20, {0, 0, 0, 0}, {255, 255, 255, 255});
    ge::Image* image = dm()->getInitImageIcon(start_);
    // The clear rule is 0.6 * old + 0.4 * source, cut to a whole number, and each pass starts from
    // the stored byte: 0 gives 102, 102 gives 163.2 and so 163, 163 gives 199.8 and so 199.
    for (int expected : {102, 163, 199}) {
        sample({10.f, 10.f}, DRAW_CLEAR, 3);
        for (int ch = 0; ch < 4; ++ch) EXPECT_EQ(at(image, 10, 10)[ch], expected);
    }
}

TEST_F(DrawManagerTest, OverlappingStampsBlendOncePerStamp) {
    usePictures(20, 20, {0, 0, 0, 0}, {255, 255, 255, 255});
    // Makes the sample's own point the previous one, so the fill consists of a single strip
    // through the centre.
    dm()->onDrawBegan({10.f, 10.f});
    sample({10.f, 10.f}, DRAW_CLEAR, 3, true);  // circle + strip both cover the centre
    // One sample blends this pixel twice, 0 to 102 and then 102 to 163. Merging overlapping stamps
    // into one pass would give 102.
    EXPECT_EQ(at(dm()->getInitImageIcon(start_), 10, 10)[0], 163);
}

TEST_F(DrawManagerTest, SamePointWithFillNeverDividesByZero) {
    usePictures(20, 20, {0, 0, 0, 0}, {255, 255, 255, 255});
    dm()->onDrawBegan({5.5f, 5.5f});
    // Radius 0 would be the divisor in the cover weight (r - d) / r, and two equal points give a
    // move of length zero to divide the fill by.
    for (int radius : {0, 1, 4}) {
        sample({5.5f, 5.5f}, DRAW_COVER, radius, true);
        sample({5.5f, 5.5f}, DRAW_COPY, radius, true);
    }
    ge::Image* image = dm()->getInitImageIcon(start_);
    EXPECT_EQ(at(image, 5, 5)[0], 255);
    EXPECT_EQ(at(image, 15, 15)[0], 0);
}

TEST_F(DrawManagerTest, UnknownTypeNullSpriteAndMissingFilesChangeNothing) {
    usePictures(10, 10, {5, 5, 5, 5}, {255, 255, 255, 255});
    sample({5.f, 5.f}, DRAWTYPE(7), 4);
    EXPECT_EQ(at(dm()->getInitImageIcon(start_), 5, 5)[0], 5);
    // A sample with an unknown type still counts towards the next refresh, although it paints
    // nothing.
    EXPECT_EQ(dm()->getDrawLockNum(), 1);
    dm()->onDrawImage(nullptr, {5.f, 5.f}, start_, source_, DRAW_COPY, 4, false);
    // Without a sprite the sample is dropped before it is counted, so the number stays 1.
    EXPECT_EQ(dm()->getDrawLockNum(), 1);
    EXPECT_EQ(at(dm()->getInitImageIcon(start_), 5, 5)[0], 5);
    dm()->onDrawImage(sprite_, {5.f, 5.f}, dir_ + "missing.png", source_, DRAW_COPY, 4, true);
    // A file that cannot be loaded yields an image with no data rather than a null pointer, and
    // this line depends on that.
    EXPECT_EQ(dm()->getInitImageIcon(dir_ + "missing.png")->getDataLen(), 0u);
}

TEST_F(DrawManagerTest, SmallerSourceIsNeverOverread) {
    start_ = writePicture("start", 10, 10, {0, 0, 0, 0});
    source_ = writePicture("source", 4, 4, {255, 255, 255, 255});
    // The source holds 4 * 4 * 4 = 64 bytes and the painted picture 400. The circle covers the
    // whole picture, so the stamp also asks for pixels that the source does not have.
    sample({5.f, 5.f}, DRAW_COPY, 20);
    ge::Image* image = dm()->getInitImageIcon(start_);
    EXPECT_EQ(image->getData()[3], 255);                      // first bytes exist in both
    EXPECT_EQ(image->getData()[image->getDataLen() - 1], 0);  // beyond the source: kept
}

TEST_F(DrawManagerTest, ClearDrawImageReloadsOnlyThatName) {
    usePictures(10, 10, {0, 0, 0, 0}, {255, 255, 255, 255});
    sample({5.f, 5.f}, DRAW_COPY, 3);
    ge::Image* image = dm()->getInitImageIcon(start_);
    ASSERT_EQ(at(image, 5, 5)[0], 255);
    // Clearing a name that was never painted must leave the other cached pictures alone.
    dm()->onClearDrawImage(dir_ + "never_painted.png");
    EXPECT_EQ(at(image, 5, 5)[0], 255);
    dm()->onClearDrawImage(start_);
    // Reads through the pointer taken before the clear: the reload refills the same Image object,
    // so callers that hold it stay valid.
    EXPECT_EQ(at(image, 5, 5)[0], 0);
    EXPECT_EQ(dm()->getInitImageIcon(start_), image);  // same cached buffer, repainted
}

// Random pictures, every pixel of a stamp checked against the rule written out plainly.
TEST_F(DrawManagerTest, BlendPassesMatchTheRuleOnEveryPixel) {
    // Neither dimension is a multiple of four, and a circle of radius 20 has rows of many lengths,
    // so both full vectors and remainders are exercised.
    const int w = 61, h = 47, r = 20;
    std::vector<uint8_t> startBytes(size_t(w) * h * 4), sourceBytes(startBytes.size());
    ge::Random random(7);
    for (size_t i = 0; i < startBytes.size(); ++i) {
        startBytes[i] = uint8_t(random.next());
        sourceBytes[i] = uint8_t(random.next());
    }
    for (DRAWTYPE type : {DRAW_COVER, DRAW_CLEAR}) {
        SCOPED_TRACE(type);
        ge::Image a, b;
        a.initWithRawData(startBytes.data(), w, h);
        b.initWithRawData(sourceBytes.data(), w, h);
        // The type is part of the name because painting alters the cached start picture; the
        // second type needs an untouched one. The source is only read and can keep one name.
        start_ = dir_ + "rand_start" + std::to_string(type) + ".png";
        source_ = dir_ + "rand_source.png";
        // Expected values come from the bytes before saving, so the comparison also needs the PNG
        // round trip to be exact, alpha included.
        ASSERT_TRUE(a.saveToPNG(start_));
        ASSERT_TRUE(b.saveToPNG(source_));
        sample({30.7f, 22.2f}, type, r);
        ge::Image* painted = dm()->getInitImageIcon(start_);
        for (int x = 0; x < w; ++x)
            for (int y = 1; y <= h; ++y) {
                // The sample at (30.7, 22.2) is cut to the centre (30, 22).
                const int dx = x - 30, dy = y - 22;
                const size_t o = size_t(x + w * (h - y)) * 4;
                for (int c = 0; c < 4; ++c) {
                    const float S = startBytes[o + c], D = sourceBytes[o + c];
                    int expected = int(S);
                    if (dx * dx + dy * dy < r * r) {
                        // On the axes the distance is exact; elsewhere the square root is cut to a
                        // whole number. dx = 3, dy = 4 gives d = 5 and a cover weight of (20 - 5)
                        // / 20 = 0.75.
                        const int d = dx == 0   ? std::abs(dy)
                                      : dy == 0 ? std::abs(dx)
                                                : int(std::sqrt(double(dx * dx + dy * dy)));
                        const float wt = float(r - d) / float(r);
                        expected = type == DRAW_CLEAR ? int(0.6f * S + 0.4f * D)
                                                      : int((1.f - wt) * S + wt * D);
                    }
                    ASSERT_EQ(painted->getData()[o + c], expected) << x << "," << y << "," << c;
                }
            }
    }
}

// Whole strokes with gap filling, against the stamps applied one pixel at a time.
TEST_F(DrawManagerTest, StrokesMatchStampsAppliedPixelByPixel) {
    const int w = 90, h = 70;
    ge::Random random(5);
    std::vector<uint8_t> bytes(size_t(w) * h * 4), other(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = uint8_t(random.next());
        other[i] = uint8_t(random.next());
    }
    ge::Image a, b;
    a.initWithRawData(bytes.data(), w, h);
    b.initWithRawData(other.data(), w, h);
    source_ = dir_ + "stroke_source.png";
    ASSERT_TRUE(b.saveToPNG(source_));
    // The path has long and short moves, steps along both axes, a repeated point that leaves
    // nothing to fill, and points left of the picture whose stamps are partly cut off.
    const std::vector<ge::Vec2> path = {
        {10.5f, 10.2f}, {30.7f, 14.9f}, {31.2f, 40.1f}, {12.f, 52.6f}, {2.5f, 30.f}, {-3.5f, 32.f},
        {-4.f, 60.f},   {60.f, 66.f},   {88.9f, 20.f},  {88.9f, 20.f}, {45.f, 2.f}};
    for (DRAWTYPE type : {DRAW_COVER, DRAW_CLEAR, DRAW_COPY}) {
        SCOPED_TRACE(type);
        // Two files with equal content give two separate cached buffers, one for each way of
        // painting.
        const std::string fast = dir_ + "stroke_fast" + std::to_string(type) + ".png";
        const std::string slow = dir_ + "stroke_slow" + std::to_string(type) + ".png";
        ASSERT_TRUE(a.saveToPNG(fast));
        ASSERT_TRUE(a.saveToPNG(slow));
        // Sets the previous point to the first one, matching the slow pass, where previous also
        // starts at path[0].
        dm()->onDrawBegan(path[0]);
        for (ge::Vec2 p : path) dm()->onDrawImage(sprite_, p, fast, source_, type, 7, true);
        // The same stamps, each pixel changed on its own, in stamp order.
        dm()->setInitImage(dm()->getInitImageIcon(slow));
        dm()->setDrawImage(dm()->getDrawImageIcon(source_));
        ge::Vec2 previous = path[0];
        for (ge::Vec2 p : path) {
            const auto rects = stampsBetween(previous, p, type, 7);
            previous = p;
            for (const DrawRect& r : rects)
                for (int x = r.left; x <= r.right; ++x)
                    for (int y = r.bottom; y <= r.top; ++y) {
                        const int dx = x - r.centerX, dy = y - r.centerY;
                        // 49 is the radius 7 squared. Only circles are trimmed by distance; a
                        // strip applies to its full rectangle. Stamps are not clipped here, so the
                        // pixel calls also receive coordinates outside the picture and must ignore
                        // them.
                        if (r.circle && dx * dx + dy * dy >= 49) continue;
                        // Cover needs the stamp because its weight depends on the distance to that
                        // stamp's centre; the other two rules need only the pixel.
                        if (type == DRAW_COVER) dm()->drawCoverImage(r, x, y);
                        if (type == DRAW_CLEAR) dm()->drawClearImage(x, y);
                        if (type == DRAW_COPY) dm()->drawCopyImage(x, y);
                    }
        }
        ge::Image* quick = dm()->getInitImageIcon(fast);
        ge::Image* careful = dm()->getInitImageIcon(slow);
        ASSERT_EQ(quick->getDataLen(), careful->getDataLen());
        for (size_t i = 0; i < quick->getDataLen(); ++i)
            ASSERT_EQ(quick->getData()[i], careful->getData()[i]) << "byte " << i;
        // Two untouched buffers would also be equal, so the stroke must have changed something.
        EXPECT_NE(0, memcmp(quick->getData(), bytes.data(), bytes.size())) << "it painted";
    }
}

// Trains of one-column stamps as any caller may list them: centres off their column, near
// and far, gaps, a column met twice, both directions, clipped at the left edge.
TEST_F(DrawManagerTest, ColumnTrainsMatchStampsAppliedPixelByPixel) {
    const int w = 40, h = 30, r = 7;
    ge::Random random(9);
    std::vector<uint8_t> bytes(size_t(w) * h * 4), other(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = uint8_t(random.next());
        other[i] = uint8_t(random.next());
    }
    std::vector<DrawRect> rects;
    // Adds a stamp one column wide. Its centre is given separately, so it can lie beside the
    // column.
    auto column = [&](int x, int bottom, int top, int cx, int cy) {
        DrawRect d;
        d.left = d.right = x;
        d.bottom = bottom;
        d.top = top;
        d.centerX = cx;
        d.centerY = cy;
        rects.push_back(d);
    };
    // At x = 4, 8 and 12 the centre sits three columns to the right of the stamp, and the centre
    // row drifts from 10 to 15 along the train.
    for (int x = 2; x < 16; ++x) column(x, 3, 17, x + (x % 4 == 0 ? 3 : 0), 10 + x / 3);
    column(16, 3, 17, 16 + 30, 10);  // far from its centre: takes nothing
    column(17, 12, 14, 17, 13);      // covers a few rows only
    column(17, 3, 17, 17, 9);        // the same column again
    // Runs right to left over columns already painted, with rows shifting as it goes: 13 to 21 at
    // x = 30, 21 to 29 at x = -4. The last four columns lie outside the picture.
    for (int x = 30; x >= -4; --x) column(x, 20 - x / 4, 28 - x / 4, x, 24 - x / 4);
    ge::Image a, b;
    a.initWithRawData(bytes.data(), w, h);
    b.initWithRawData(other.data(), w, h);
    const std::string fast = dir_ + "train_fast.png", slow = dir_ + "train_slow.png";
    source_ = dir_ + "train_source.png";
    ASSERT_TRUE(a.saveToPNG(fast));
    ASSERT_TRUE(a.saveToPNG(slow));
    ASSERT_TRUE(b.saveToPNG(source_));
    dm()->setRadius(r);
    dm()->setDrawImage(dm()->getDrawImageIcon(source_));
    dm()->setInitImage(dm()->getInitImageIcon(fast));
    // Puts the hand-made list straight into the manager, bypassing the geometry code, so
    // drawCoverData sees stamps that a stroke would not produce.
    dm()->getDrawRects() = rects;
    dm()->drawCoverData();
    dm()->getDrawRects().clear();
    // Only the target changes; the source and the radius set above also serve the slow pass.
    dm()->setInitImage(dm()->getInitImageIcon(slow));
    // Keeps the list order, because blending twice depends on which stamp comes first where
    // columns repeat.
    for (const DrawRect& d : rects)
        for (int y = d.bottom; y <= d.top; ++y) dm()->drawCoverImage(d, d.left, y);
    ge::Image* quick = dm()->getInitImageIcon(fast);
    ge::Image* careful = dm()->getInitImageIcon(slow);
    for (size_t i = 0; i < quick->getDataLen(); ++i)
        ASSERT_EQ(quick->getData()[i], careful->getData()[i]) << "byte " << i;
    EXPECT_NE(0, memcmp(quick->getData(), bytes.data(), bytes.size())) << "it painted";
}

// Adds a scene on a headless screen, so that tests can see when painted bytes reach the texture.
// Screen and picture are both 64 by 64 and the sprite sits at the origin, so a picture pixel and
// its screen pixel have the same offset.
class DrawRefreshTest : public DrawManagerTest {
  protected:
    void SetUp() override {
        DrawManagerTest::SetUp();
        ge::Director::getInstance()->setRenderView(ge::RenderView::createHeadless(64, 64));
        usePictures(64, 64, {0, 0, 0, 0}, {200, 40, 90, 255});
        painted_ = ge::Sprite::create(start_);
        ASSERT_NE(painted_, nullptr);
        painted_->setAnchorPoint(ge::Vec2(0.f, 0.f));
        scene_ = ge::Scene::create();
        scene_->addChild(painted_);
        ge::Director::getInstance()->runWithScene(scene_);
    }
    // Draws the scene once and returns a capture that the caller has to release.
    ge::Image* frame() {
        ge::Director::getInstance()->drawScene();
        return ge::Director::getInstance()->getRenderView()->captureFrame();
    }
    void paint(ge::Vec2 p) { dm()->onDrawImage(painted_, p, start_, source_, DRAW_COVER, 6, true); }
    ge::Sprite* painted_ = nullptr;
    ge::Scene* scene_ = nullptr;
};

TEST_F(DrawRefreshTest, TextureFollowsOnTheThirdChangingSample) {
    ge::Texture2D* original = painted_->getTexture();
    dm()->onDrawBegan({10.f, 10.f});
    paint({10.f, 10.f});
    paint({12.f, 10.f});
    EXPECT_EQ(painted_->getTexture(), original);
    // A new start point before the jump keeps the fill from drawing a line from (12, 10) out of
    // the picture.
    dm()->onDrawBegan({200.f, 200.f});
    paint({200.f, 200.f});  // off the picture: changes nothing, so no refresh yet
    EXPECT_EQ(painted_->getTexture(), original);
    // The miss was counted, so the refresh is already due and waits only for a sample that changes
    // something.
    EXPECT_EQ(dm()->getDrawLockNum(), 3);
    dm()->onDrawBegan({20.f, 20.f});
    paint({20.f, 20.f});
    // The refresh shows as a different texture object on the sprite, and it sets the counter back
    // to 0.
    EXPECT_NE(painted_->getTexture(), original);
    EXPECT_EQ(dm()->getDrawLockNum(), 0);
}

TEST_F(DrawRefreshTest, RegionRefreshShowsWhatAFullUploadShows) {
    dm()->onDrawBegan({5.f, 5.f});
    for (int i = 0; i < 40; ++i) paint({5.f + i, 5.f + i * 0.7f});
    dm()->onDrawBegan({50.f, 10.f});
    for (int i = 0; i < 9; ++i) paint({50.f - i, 10.f + 3 * i});
    // Samples since the last automatic refresh may not be on the texture yet; this pushes them
    // before the frame is captured.
    dm()->refreshTexture(painted_);
    // Must be captured before the sprite receives the fully uploaded texture below.
    ge::Image* incremental = frame();
    ge::Texture2D* full = ge::create<ge::Texture2D>();
    ASSERT_TRUE(full->initWithImage(dm()->getInitImageIcon(start_)));
    painted_->setTexture(full);
    ge::Image* reference = frame();
    ASSERT_NE(incremental, nullptr);
    ASSERT_NE(reference, nullptr);
    ASSERT_EQ(incremental->getDataLen(), reference->getDataLen());
    EXPECT_EQ(0, memcmp(incremental->getData(), reference->getData(), reference->getDataLen()));
    // The painting really reached the screen.
    const ge::Image* buffer = dm()->getInitImageIcon(start_);
    // Pixel (5, 5) is the start of the first stroke; the picture began transparent, so a nonzero
    // alpha there comes from painting.
    EXPECT_NE(0, buffer->getData()[(5 + 64 * (64 - 5)) * 4 + 3]);
    incremental->release();
    reference->release();
}

// Refreshes counted on screen, sample by sample: P paints a new spot, M misses the
// picture; R marks the samples after which the screen catches up with the buffer. The
// cases run one after another; all but the last end on a refresh, so each counts afresh.
TEST_F(DrawRefreshTest, RefreshesAtMostOncePerThreeSamples) {
    // Two strings read in step: the character at one position of refreshes is what the sample at
    // the same position must cause.
    struct Case {
        const char* samples;
        const char* refreshes;
    };
    const std::vector<Case> cases = {
        {"PPPPPPPPP", "..R..R..R"},  // every third changing sample
        {"PPMMPPPP", "....R..R"},    // misses count as samples but never refresh
        {"PPMP", "...R"},            // a miss between them still counts
        {"MMMP", "...R"},            // the first change after three samples shows at once
        {"PMP", "..R"},              // the third sample refreshes though the second missed
        {"P", "."},                  // one sample after a refresh shows nothing yet
    };
    std::vector<ge::Vec2> spots;
    // Carried across the cases, like the manager's own counter and the spots already on screen.
    size_t shown = 0;
    // Counts the spots whose centre pixel shows red 200 on screen. Cover takes the source exactly
    // at the centre and the picture starts at 0, so the value tells shown spots from pending ones.
    auto visibleSpots = [&]() {
        ge::Image* screen = frame();
        size_t n = 0;
        for (ge::Vec2 s : spots) {
            const size_t o = (size_t(s.x) + 64 * (64 - size_t(s.y))) * 4;
            if (screen->getData()[o] == 200) ++n;
        }
        screen->release();
        return n;
    };
    ASSERT_EQ(visibleSpots(), 0u);
    for (const Case& c : cases) {
        std::string seen;
        for (const char* k = c.samples; *k; ++k) {
            // Far outside the picture, so a sample that keeps this point is a miss.
            ge::Vec2 p(500.f, 500.f);
            if (*k == 'P') {
                // Places spots on a grid six wide with a spacing of 10: spot 7 lands on (16, 16).
                // With radius 4 two neighbours do not touch, so no spot disturbs the centre of
                // another.
                p = ge::Vec2(6.f + 10.f * float(spots.size() % 6),
                             6.f + 10.f * float(spots.size() / 6));
                spots.push_back(p);
            }
            // No gap filling, or a strip between two spots could change pixels of its own.
            dm()->onDrawImage(painted_, p, start_, source_, DRAW_COVER, 4, false);
            const size_t now = visibleSpots();
            // An unchanged count means the texture was not refreshed with new paint after this
            // sample.
            if (now == shown) {
                seen += '.';
                continue;
            }
            seen += 'R';
            // A refresh has to bring the pending spots together, not just the newest one, so the
            // count jumps to the full total.
            EXPECT_EQ(now, spots.size()) << "a refresh shows every sample before it";
            shown = now;
        }
        EXPECT_EQ(seen, c.refreshes) << c.samples;
    }
}

}  // namespace
