// The makeup brush bar: strokes paint exactly the pixels under the brush into the layer's
// buffer, pulls and taps open the matching lists, wands swing, page turns close the list.
#include <cmath>
#include <vector>

#include "tests/beauty/MakeUpStage.h"

using namespace vg;

namespace beauty_test {
namespace {

using MakeUpToolViewTest = MakeUpStage;

// One brush and what it should paint. Brush and layer names can differ, as meimao2 paints into the
// layer meimao.
struct STROKE_CASE {
    int page;
    const char* brush;
    const char* layer;
    // Also the key under which the painter hands out the layer's buffer.
    const char* start;
    const char* source;
    float kx, ky;  // brush point offset along the copy (width, height)
    int radius;
};

// Pixels of one copy-mode sample from a to b (layer node space, b = a + (10, 0)): the brush
// circle at b and eleven strips, 11 wide and 2r + 1 tall, along the way.
bool underBrush(int x, int y, float ax, float ay, float bx, float by, int r) {
    // The casts drop the fraction, so b = (110.5, 100.5) gives the circle centre (110, 100). The
    // comparison is strict: with r = 25 a pixel 24 to the side is inside and one 25 to the side is
    // not.
    int cx = static_cast<int>(bx), cy = static_cast<int>(by);
    if ((x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r) return true;
    for (int i = 0; i <= 10; ++i) {
        float px = ax + i;
        // Both ends count. For a.x = 100.5 the first strip covers columns 95 to 105 and the last
        // 105 to 115; with r = 25 each spans rows 75 to 125, 51 in all. Only ay is used for the
        // height, which is why a and b must lie level.
        if (x >= static_cast<int>(px - 5) && x <= static_cast<int>(px + 5) &&
            y >= static_cast<int>(ay - r) && y <= static_cast<int>(ay + r))
            return true;
    }
    return false;
}

// One flag per pixel in the buffer's own order, set when its alpha is not 0. Colour is ignored, so
// painting over a covered pixel does not show up in the mask.
std::vector<bool> painted(ge::Image* image) {
    std::vector<bool> mask(image->getWidth() * image->getHeight());
    for (size_t i = 0; i < mask.size(); ++i) mask[i] = image->getData()[i * 4 + 3] != 0;
    return mask;
}

class StrokeTest : public MakeUpStage, public ::testing::WithParamInterface<STROKE_CASE> {};

TEST_P(StrokeTest, AStrokeChangesExactlyThePixelsUnderTheBrush) {
    const STROKE_CASE& c = GetParam();
    picture(c.source, 200, 200, ge::Color4B(220, 40, 90, 255));
    open<MakeUpView>("2.csb", "ss_2/ss_zhuangban/", "");
    ge::Sprite* target = layer(c.layer);
    ASSERT_NE(target, nullptr);
    // World place of the layer's lower left corner. Layer coordinates can simply be added to it as
    // long as the layer is neither scaled nor turned.
    ge::Vec2 origin = target->convertToWorldSpace(ge::Vec2(0, 0));

    pull(c.page, c.brush);
    ge::Sprite* copy = bar->getDropingView();
    ASSERT_NE(copy, nullptr);
    // Distance from the finger to the brush point, measured on the scaled copy. A copy 50 wide at
    // scale 1.2 with kx = -0.8 has its point 48 to the left of the finger.
    ge::Vec2 offset(c.kx * copy->getContentSize().width * copy->getScaleX(),
                    c.ky * copy->getContentSize().height * copy->getScaleY());
    // A kx of 0 in the table marks this case and replaces the offset computed above. k is about
    // 0.52, so the point lies roughly half the copy's height to the left of the finger and as far
    // above it.
    if (c.kx == 0) {  // wands: both offsets follow the height
        float k = static_cast<float>(M_PI * std::atan(1.0 / 6.0));
        float h = copy->getContentSize().height * copy->getScaleY();
        offset = ge::Vec2(-k * h, k * h);
    }
    // Subtracting the offset puts the brush point, not the finger, on (100.5, 100.5). This move
    // also paints, so the first mask is taken after it and only the next move is measured.
    moveFinger(origin + ge::Vec2(100.5f, 100.5f) - offset);
    ge::Image* buffer = DrawManager::getInstance()->getInitImageIcon(c.start);
    std::vector<bool> before = painted(buffer);
    moveFinger(origin + ge::Vec2(110.5f, 100.5f) - offset);
    std::vector<bool> after = painted(buffer);

    int w = buffer->getWidth(), h = buffer->getHeight(), wrong = 0, fresh = 0;
    // Layer y grows upwards while the buffer stores its top row first, so y maps to row h - y: y =
    // 1 is the last row, 199. Starting at 0 would give row 200, past the end.
    for (int y = 1; y <= h - 1; ++y)
        for (int x = 0; x < w; ++x) {
            size_t i = static_cast<size_t>(x + w * (h - y));
            // Paint laid down earlier has to stay, so old pixels are expected along with those
            // under the brush.
            bool expected = before[i] || underBrush(x, y, 100.5f, 100.5f, 110.5f, 100.5f, c.radius);
            // Counts both kinds of error, pixels that were missed and pixels painted outside the
            // brush.
            wrong += after[i] != expected;
            fresh += after[i] && !before[i];
        }
    EXPECT_EQ(wrong, 0);
    // Rules out a second move that painted nothing new because the first had covered it all.
    EXPECT_GT(fresh, 0);
    // Pixel (110, 100), the centre of the brush circle at the end of the move. It must carry the
    // source picture's red 220 and green 40.
    const uint8_t* centre = buffer->getData() + (110 + w * (h - 100)) * 4;
    EXPECT_EQ(centre[0], 220);
    EXPECT_EQ(centre[1], 40);
    release();
}

INSTANTIATE_TEST_SUITE_P(
    Brushes, StrokeTest,
    ::testing::Values(STROKE_CASE{2, "yanxian", "yanxian", "ss_2/ss_zhuangban/ss_yanxian1.png",
                                  "ss_2/ss_zhuangban/ss_yanxian2.png", -0.8f, 0.8f, 25},
                      STROKE_CASE{5, "saihong", "saihong", "ss_2/ss_zhuangban/ss_saihong0.png",
                                  "ss_2/ss_zhuangban/ss_saihong1.png", -0.3f, 0.8f, 40},
                      STROKE_CASE{4, "meimao2", "meimao", "ss_2/ss_zhuangban/ss_meimao1_1.png",
                                  "ss_2/ss_zhuangban/ss_meimao2_2.png", -0.8f, 0.8f, 25},
                      STROKE_CASE{5, "kouhong", "kouhong", "ss_2/ss_zhuangban/ss_kouhong1.png",
                                  "ss_2/ss_zhuangban/ss_kouhong2.png", 0.f, 0.f, 25}));

TEST_F(MakeUpToolViewTest, PullingABrushOpensItsList) {
    open<MakeUpView>("2.csb", "ss_2/ss_zhuangban/", "");
    pull(4, "meimao2");
    // Checked while the brush is still held, so the pull alone has opened the list.
    EXPECT_EQ(list->getListKind(), MAKEUP_LIST_MEIMAO2);
    // The drop node is the brush on its page; the thing that follows the finger is a separate
    // copy, getDropingView().
    EXPECT_EQ(bar->getDropNode(), tool(4, "meimao2"));
    release();
    pull(3, "jiemaoping3");
    EXPECT_EQ(list->getListKind(), MAKEUP_LIST_JIEMAO3);
    EXPECT_EQ(bar->getDropNode(), tool(3, "jiemao3")) << "a bottle hands over its wand";
    release();
}

TEST_F(MakeUpToolViewTest, WandsAndLipstickSwingFromPlus30ToMinus30) {
    open<MakeUpView>("2.csb", "ss_2/ss_zhuangban/", "");
    for (const auto& brush : {std::make_pair(3, "jiemao1"), std::make_pair(5, "kouhong")}) {
        pull(brush.first, brush.second);
        ge::Sprite* copy = bar->getDropingView();
        // pull() has already let 0.6 s pass, so this is the angle at which the copy comes to rest.
        EXPECT_FLOAT_EQ(copy->getRotation(), -30) << brush.second;
        EXPECT_NEAR(copy->getScaleX(), 0.8f, 1e-4) << brush.second;
        release();
    }
    // The counterexample: this brush stays upright and is enlarged to 1.2, where the swinging ones
    // shrink to 0.8.
    pull(5, "saihong");
    EXPECT_NEAR(bar->getDropingView()->getRotation(), 0, 1e-3);
    EXPECT_NEAR(bar->getDropingView()->getScaleX(), 1.2f, 1e-3);
    release();
}

TEST_F(MakeUpToolViewTest, TapsOpenListsAndAPageTurnClosesThem) {
    open<MakeUpView>("2.csb", "ss_2/ss_zhuangban/", "");
    struct {
        int page;
        const char* node;
        // Plain numbers of the MAKEUP_LIST values, so renumbering the enum breaks this table. All
        // six differ, so a list left open by the previous tap cannot pass for the next one.
        int kind;
    } taps[] = {{1, "toufa", 13},       {1, "erhuan", 15}, {1, "yanjing", 2},
                {3, "jiemaoping2", 11}, {2, "yanying", 6}, {5, "kouhong", 9}};
    for (const auto& t : taps) {
        showPage(t.page);
        tap(toolAt(t.page, t.node));
        EXPECT_EQ(list->getListKind(), t.kind) << t.node;
        run(0.6f);
    }
    // The kind is already NONE after the page turn's short wait, but the strip needs longer to
    // disappear, hence the further 0.7 s.
    showPage(4);
    EXPECT_EQ(list->getListKind(), MAKEUP_LIST_NONE);
    run(0.7f);
    EXPECT_FALSE(list->isVisible());
}

TEST_F(MakeUpToolViewTest, LeavingTheSecondGirlsScreenUndoesBothVariantsPainting) {
    DataManager::getInstance()->setSelectPartner(4);
    const std::string folder = "ss_5nvhuazhuang/ss_zhuangban/";
    // open() writes starting pictures only for the variant it is given, nv2/ here, so the nv1/ one
    // has to be written by hand.
    picture(folder + "nv1/ss_jiemao0.png", 200, 200, ge::Color4B(0, 0, 0, 0));
    picture(folder + "nv2/ss_jiemao1_1.png", 200, 200, ge::Color4B(20, 20, 20, 255));
    picture(folder + "nv1/ss_jiemao1_1.png", 200, 200, ge::Color4B(20, 20, 20, 255));
    open<NvMakeUpView>("5_huazhuang2.csb", folder, "nv2/");
    ge::Sprite* lashes = layer("jiemao");
    ge::Vec2 centre = lashes->convertToWorldSpace(ge::Vec2(100, 100));
    DrawManager* painter = DrawManager::getInstance();
    // Buffers are kept per starting picture, so two variants painted through the same lash layer
    // end up in two separate buffers.
    for (const char* variant : {"nv1/", "nv2/"}) {
        painter->onDrawBegan(centre);
        painter->onDrawImage(lashes, centre, folder + variant + "ss_jiemao0.png",
                             folder + variant + "ss_jiemao1_1.png", DRAW_COPY, 25, true);
    }
    const size_t middle = (100 + 200 * 100) * 4 + 3;
    // Both buffers must hold paint before she leaves, or the zeros expected afterwards would prove
    // nothing.
    for (const char* variant : {"nv1/", "nv2/"})
        ASSERT_EQ(painter->getInitImageIcon(folder + variant + "ss_jiemao0.png")->getData()[middle],
                  255);
    // Taking the screen off the stage is what triggers the undo. From here on only the painter is
    // asked, as the screen and its layers may be gone.
    screen->removeFromParent();
    for (const char* variant : {"nv1/", "nv2/"})
        EXPECT_EQ(painter->getInitImageIcon(folder + variant + "ss_jiemao0.png")->getData()[middle],
                  0)
            << variant;
}

}  // namespace
}  // namespace beauty_test
