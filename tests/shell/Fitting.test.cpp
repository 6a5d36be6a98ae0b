// Layout fitting: every scale rule and alignment, on the design window and on 1080 x 1920.
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Node.h"
#include "game/shell/ReaderManager.h"
#include "game/shell/ScreenFit.h"
#include "tests/support/GameHarness.h"

using namespace vg;

namespace {

// Filled by position in braces, both in place() and in the table of wanted values, so the field
// order must stay scale, position, anchor.
struct Placed {
    float sx, sy, x, y, ax, ay;
};

// Fits a node for one alignment and scale rule and copies out what the fitting set on it. The
// default size is the design window, 768 x 1024, so most callers pass only the two rules.
Placed place(ALIGNTYPE align, SCALETYPE scale, float w = 768, float h = 1024) {
    // A missing layout still gives a node, fitted like a real one.
    ge::Node* node = ReaderManager::getNodeFromStudio("no_such_layout.csb", align, scale, w, h);
    return Placed{node->getScaleX(),    node->getScaleY(),        node->getPositionX(),
                  node->getPositionY(), node->getAnchorPoint().x, node->getAnchorPoint().y};
}

}  // namespace

TEST(Fitting, TallPhoneNumbers) {
    HarnessOptions options;
    options.width = 1080;
    options.height = 1920;
    GameHarness game(options);
    // The big scale is the larger of the two window ratios and the small scale the smaller: 1920 /
    // 1024 = 1.875 and 1080 / 768 = 1.40625.
    EXPECT_FLOAT_EQ(ScreenFit::getScreenBigScale(768, 1024), 1.875f);
    EXPECT_FLOAT_EQ(ScreenFit::getScreenSmallScale(768, 1024), 1.40625f);
    EXPECT_FLOAT_EQ(ScreenFit::getScreenFullScaleX(768), 1.40625f);
    EXPECT_FLOAT_EQ(ScreenFit::getScreenFullScaleY(1024), 1.875f);
    // A narrower layout changes only the width ratio: 1080 / 680 = 1.588, which is still below
    // 1.875 and so stays the small scale.
    EXPECT_FLOAT_EQ(ScreenFit::getScreenSmallScale(680, 1024), 1.5882353f);

    const float s = 1.40625f, b = 1.875f;
    struct Case {
        ALIGNTYPE align;
        SCALETYPE scale;
        Placed want;
    };
    // Offsets use the scaled size. With the small scale the height is 1024 * 1.40625 = 1440, so
    // top alignment gives y = 480 and vertical centring 240. With the big scale the width is 768 *
    // 1.875 = 1440, so centring gives x = -180 and the layout overhangs both sides. ALIGN_CENTER
    // and ALIGN_BOTTOM_CENTER move the anchor to the middle instead of offsetting the corner. The
    // last row uses an alignment of 42 and a scale rule of 0: the node keeps scale 1 at the
    // origin.
    const Case cases[] = {
        {ALIGN_LEFT_TOP, SCALE_SMALL, {s, s, 0, 1920 - 1024 * s, 0, 0}},
        {ALIGN_CENTER, SCALE_BIG, {b, b, 540, 960, 0.5f, 0.5f}},
        {ALIGN_NONE, SCALE_FULL, {s, b, 0, 0, 0, 0}},
        {ALIGN_LEFT_BOTTOM, SCALE_FULL_Y, {b, b, 0, 0, 0, 0}},
        {ALIGN_LEFT_CENTER, SCALE_SMALL, {s, s, 0, (1920 - 1024 * s) * 0.5f, 0, 0}},
        {ALIGN_TOP_CENTER, SCALE_SMALL, {s, s, 0, 480, 0, 0}},
        {ALIGN_RIGHT_BOTTOM, SCALE_NONE, {1, 1, 1080 - 768, 0, 0, 0}},
        {ALIGN_RIGHT_TOP, SCALE_NONE, {1, 1, 312, 896, 0, 0}},
        {ALIGN_RIGHT_CENTER, SCALE_NONE, {1, 1, 312, 448, 0, 0}},
        {ALIGN_BOTTOM_CENTER, SCALE_FULL_X, {s, s, 540, 0, 0.5f, 0}},
        {ALIGN_TOP_CENTER, SCALE_BIG, {b, b, (1080 - 768 * b) * 0.5f, 0, 0, 0}},
        {42, 0, {1, 1, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Placed got = place(c.align, c.scale);
        const std::string what = std::to_string(c.align) + "/" + std::to_string(c.scale);
        EXPECT_FLOAT_EQ(got.sx, c.want.sx) << what;
        EXPECT_FLOAT_EQ(got.sy, c.want.sy) << what;
        // Positions come out of a float product and a subtraction, so they get a small tolerance
        // instead of an exact match.
        EXPECT_NEAR(got.x, c.want.x, 1e-3) << what;
        EXPECT_NEAR(got.y, c.want.y, 1e-3) << what;
        EXPECT_FLOAT_EQ(got.ax, c.want.ax) << what;
        EXPECT_FLOAT_EQ(got.ay, c.want.ay) << what;
    }
}

TEST(Fitting, DesignWindowPutsEveryLayoutOverTheWindow) {
    GameHarness game;
    // At the design size every ratio is 1 and the free space is 0, so these alignments all end at
    // the origin. ALIGN_CENTER and ALIGN_BOTTOM_CENTER are not in the list because they place the
    // node at half the window width.
    for (SCALETYPE scale = 1; scale <= 6; ++scale) {
        for (ALIGNTYPE align : {ALIGN_LEFT_BOTTOM, ALIGN_LEFT_TOP, ALIGN_RIGHT_TOP,
                                ALIGN_RIGHT_CENTER, ALIGN_TOP_CENTER}) {
            Placed got = place(align, scale);
            EXPECT_FLOAT_EQ(got.sx, 1.f);
            EXPECT_FLOAT_EQ(got.sy, 1.f);
            EXPECT_FLOAT_EQ(got.x, 0.f) << align;
            EXPECT_FLOAT_EQ(got.y, 0.f) << align;
        }
    }
}

TEST(Fitting, NodeScaleMultipliesTheAncestors) {
    GameHarness game;
    ge::Node* outer = ge::Node::create();
    ge::Node* inner = ge::Node::create();
    ge::Node* leaf = ge::Node::create();
    outer->addChild(inner);
    inner->addChild(leaf);
    outer->setScale(2.f, 3.f);
    inner->setScale(0.5f);
    leaf->setScale(1.5f, 2.f);
    // The product runs from the leaf up through both parents: x is 1.5 * 0.5 * 2 = 1.5 and y is 2
    // * 0.5 * 3 = 3.
    EXPECT_FLOAT_EQ(ScreenFit::getScreenNodeScaleX(leaf), 1.5f);
    EXPECT_FLOAT_EQ(ScreenFit::getScreenNodeScaleY(leaf), 3.f);
}

TEST(Fitting, TimelineStartsTaggedAtFrameZero) {
    GameHarness game;
    // A missing layout gives no timeline, unlike getNodeFromStudio, which still returns a node;
    // callers must check for null.
    EXPECT_EQ(ReaderManager::getActionFromStudio("no_such_layout.csb", false), nullptr);
    ge::TimelineAction* map = ReaderManager::getActionFromStudio("ditu.csb", true);
    if (!map) GTEST_SKIP() << "built resources without the map layout";
    EXPECT_EQ(map->getTag(), 1101);
    EXPECT_EQ(map->getCurrentFrame(), 0);
    EXPECT_TRUE(map->isLooping());
}
