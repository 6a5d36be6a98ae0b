// The painter against a model written from the painting rules alone (RulePainter.h):
// seeded random strokes, many of them starting and ending outside the picture, for every
// pass and several radii, compared byte for byte after every sample.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Sprite.h"
#include "game/paint/DrawManager.h"
#include "tests/paint/RulePainter.h"
#include "tests/support/ScratchFolders.h"

using namespace vg;

namespace {

using rule_painter::Pass;
using rule_painter::Picture;
using rule_painter::RulePainter;

struct Point {
    float x, y;
};

DRAWTYPE typeOf(Pass pass) {
    return pass == Pass::Copy ? DRAW_COPY : pass == Pass::Cover ? DRAW_COVER : DRAW_CLEAR;
}

const char* nameOf(Pass pass) {
    return pass == Pass::Copy ? "copy" : pass == Pass::Cover ? "cover" : "clear";
}

class PainterAgainstRulesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = vgtest::makeScratchFolder("rules_") + "/" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_";
        // Node space equals world space: the painter sees the points as given.
        sprite_ = ge::Sprite::create();
        sprite_->retain();
        sprite_->setAnchorPoint(ge::Vec2(0.f, 0.f));
        sprite_->setPosition(0.f, 0.f);
    }
    void TearDown() override { sprite_->release(); }

    static DrawManager* dm() { return DrawManager::getInstance(); }

    // Saves the bytes as a picture file and gives back its name and what a decode of it
    // holds (both sides start from the same decoded bytes).
    std::string save(const std::string& name, int w, int h, const std::vector<uint8_t>& bytes,
                     Picture& decoded) {
        ge::Image image;
        EXPECT_TRUE(image.initWithRawData(bytes.data(), w, h));
        const std::string path = dir_ + name + ".png";
        EXPECT_TRUE(image.saveToPNG(path));
        ge::Image back;
        EXPECT_TRUE(back.initWithFile(path));
        decoded.width = back.getWidth();
        decoded.height = back.getHeight();
        decoded.bytes.assign(back.getData(), back.getData() + back.getDataLen());
        return path;
    }

    // Paints the stroke with both and stops at the first sample after which they differ.
    void expectSameStroke(const std::vector<Point>& stroke, Pass pass, int radius, bool fillGap,
                          const std::string& start, const std::string& source, Picture model,
                          const Picture& sourcePicture) {
        const RulePainter rules(pass, radius);
        dm()->onClearDrawImage(start);  // every stroke starts from the file
        dm()->onDrawBegan({stroke[0].x, stroke[0].y});
        Point previous = stroke[0];
        for (size_t i = 0; i < stroke.size(); ++i) {
            const Point p = stroke[i];
            dm()->onDrawImage(sprite_, {p.x, p.y}, start, source, typeOf(pass), radius, fillGap);
            const bool wrote = rules.apply(
                rules.stampsOf(previous.x, previous.y, p.x, p.y, fillGap), model, sourcePicture);
            previous = p;
            const ge::Image* painted = dm()->getInitImageIcon(start);
            std::ostringstream where;
            where << nameOf(pass) << " radius " << radius << (fillGap ? " filled" : "")
                  << ", sample " << i << " of";
            for (const Point& q : stroke) where << " (" << q.x << ", " << q.y << ")";
            ASSERT_EQ(painted->getDataLen(), model.bytes.size()) << where.str();
            ASSERT_EQ(dm()->getIsChanged(), wrote) << where.str();
            for (size_t b = 0; b < model.bytes.size(); ++b) {
                if (painted->getData()[b] == model.bytes[b]) continue;
                const size_t pixel = b / 4;
                FAIL() << where.str() << ": pixel x " << pixel % size_t(model.width) << ", y "
                       << model.height - int(pixel / size_t(model.width)) << ", channel " << b % 4
                       << " is " << int(painted->getData()[b]) << ", the rules give "
                       << int(model.bytes[b]);
            }
        }
    }

    std::string dir_;
    ge::Sprite* sprite_ = nullptr;
};

// Two strips on one column at the left edge: x -0.5 and 0.5 both truncate to column 0,
// which is blended by both of them (and by the circle), column 1 by one strip only.
TEST_F(PainterAgainstRulesTest, LeftEdgeStripsOnOneColumnBlendItTwice) {
    struct Case {
        Pass pass;
        Point from, to;
        int column0, column1;  // at y 5
    };
    const std::vector<Case> cases = {
        {Pass::Cover, {-0.5f, 20.f}, {2.5f, 20.f}, 223, 191},
        {Pass::Clear, {-0.5f, 20.f}, {2.5f, 20.f}, 199, 163},
        // The same columns met right to left.
        {Pass::Cover, {2.5f, 20.f}, {-0.5f, 20.f}, 223, 191},
        {Pass::Clear, {2.5f, 20.f}, {-0.5f, 20.f}, 199, 163},
    };
    const int w = 8, h = 40;
    Picture black, white;
    const std::string start =
        save("black", w, h, std::vector<uint8_t>(size_t(w) * h * 4, 0), black);
    const std::string source =
        save("white", w, h, std::vector<uint8_t>(size_t(w) * h * 4, 255), white);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.pass)) +
                     (c.from.x < c.to.x ? " rightward" : " leftward"));
        dm()->onClearDrawImage(start);
        dm()->onDrawBegan({c.from.x, c.from.y});
        dm()->onDrawImage(sprite_, {c.to.x, c.to.y}, start, source, typeOf(c.pass), 30, true);
        const ge::Image* painted = dm()->getInitImageIcon(start);
        for (int ch = 0; ch < 3; ++ch) {
            EXPECT_EQ(painted->getData()[size_t(0 + w * (h - 5)) * 4 + ch], c.column0);
            EXPECT_EQ(painted->getData()[size_t(1 + w * (h - 5)) * 4 + ch], c.column1);
        }
    }
}

// A point just outside one side of a w x h picture (up to `reach` away), or inside it.
Point pointNear(int side, int w, int h, float reach, std::mt19937& rng) {
    std::uniform_real_distribution<float> across(-reach, 0.f), alongX(-2.f, float(w) + 2.f),
        alongY(-2.f, float(h) + 2.f);
    switch (side) {
        case 0:
            return {across(rng), alongY(rng)};  // left
        case 1:
            return {float(w) - across(rng), alongY(rng)};  // right
        case 2:
            return {alongX(rng), across(rng)};  // bottom
        case 3:
            return {alongX(rng), float(h) - across(rng)};  // top
        default:
            return {alongX(rng), alongY(rng)};
    }
}

// Some points sit on half and whole units, where truncation toward zero bites.
Point snapped(Point p, std::mt19937& rng) {
    switch (rng() % 4) {
        case 0:
            return {std::trunc(p.x) + 0.5f, p.y};
        case 1:
            return {p.x, std::trunc(p.y) - 0.5f};
        case 2:
            return {std::trunc(p.x), std::trunc(p.y)};
        default:
            return p;
    }
}

TEST_F(PainterAgainstRulesTest, RandomStrokesMatchTheRulesByteForByte) {
    const int w = 57, h = 43;
    std::mt19937 rng(20261225);
    std::vector<uint8_t> startBytes(size_t(w) * h * 4), sourceBytes(startBytes.size());
    for (uint8_t& b : startBytes) b = uint8_t(rng());
    for (uint8_t& b : sourceBytes) b = uint8_t(rng());
    Picture startPicture, sourcePicture;
    const std::string start = save("start", w, h, startBytes, startPicture);
    const std::string source = save("source", w, h, sourceBytes, sourcePicture);
    for (Pass pass : {Pass::Cover, Pass::Clear, Pass::Copy})
        // Radii past the painter's lookup tables too.
        for (int radius : {0, 1, 2, 7, 30, 600, 5000}) {
            if (pass == Pass::Cover && radius == 0) continue;  // the rule divides by r
            const float reach = float(std::min(radius, 40)) + 12.f;
            // From every side to every side (and from inside), through the picture, then
            // strokes that wander anywhere around it.
            for (int from = 0; from < 5; ++from)
                for (int to = 0; to < 5; ++to) {
                    std::vector<Point> stroke = {snapped(pointNear(from, w, h, reach, rng), rng),
                                                 snapped(pointNear(4, w, h, reach, rng), rng),
                                                 snapped(pointNear(to, w, h, reach, rng), rng)};
                    if (rng() % 3 == 0) stroke.push_back(stroke.back());  // a finger at rest
                    const bool fillGap = rng() % 5 != 0;
                    expectSameStroke(stroke, pass, radius, fillGap, start, source, startPicture,
                                     sourcePicture);
                    if (HasFatalFailure()) return;
                }
            for (int k = 0; k < 10; ++k) {
                std::vector<Point> stroke;
                const size_t length = 2 + rng() % 5;
                for (size_t i = 0; i < length; ++i)
                    stroke.push_back(snapped(pointNear(int(rng() % 5), w, h, reach, rng), rng));
                if (k % 3 == 0) stroke[1].x = stroke[0].x;  // straight up or down
                if (k % 3 == 1) stroke[1].y = stroke[0].y;  // straight across
                expectSameStroke(stroke, pass, radius, true, start, source, startPicture,
                                 sourcePicture);
                if (HasFatalFailure()) return;
            }
        }
}

}  // namespace
