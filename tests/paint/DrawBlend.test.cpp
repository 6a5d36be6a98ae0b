// Every vector path of the blend gives the bytes of the plain single-precision rule.
#include "game/paint/DrawBlend.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vg;

namespace {

// Weights of one blend: keep scales the byte already in the picture, take scales the source byte.
struct Factors {
    float keep, take;
};

// Collects three fixed pairs (a 60/40 mix, source only, picture only) and then the falloff weights
// (r - d) / r for each whole distance d from 0 to r. With r = 25 and d = 24 the source takes 1 /
// 25 = 0.04 and the picture keeps 0.96; d = r gives a take of 0.
std::vector<Factors> someFactors() {
    std::vector<Factors> factors = {{0.6f, 0.4f}, {0.f, 1.f}, {1.f, 0.f}};
    for (int r : {1, 3, 25, 50})
        for (int d = 0; d <= r; ++d) {
            const float w = d == 0 ? 1.f : float(r - d) / float(r);
            factors.push_back({1.f - w, w});
        }
    return factors;
}

TEST(DrawBlend, VectorPathsMatchTheScalarRule) {
    ge::Random random(11);
    // 64 pixels are filled but the runs below cover 63. The odd length leaves a remainder after
    // whole vectors, and the last pixel serves as a guard against writing too far.
    std::vector<uint8_t> start(64 * 4), source(64 * 4);
    for (const Factors& f : someFactors()) {
        for (size_t i = 0; i < start.size(); ++i) {
            start[i] = uint8_t(random.next());
            source[i] = uint8_t(random.next());
        }
        std::vector<uint8_t> expected(start.size());
        for (size_t i = 0; i < start.size(); ++i)
            expected[i] = draw_blend::mix(start[i], source[i], f.keep, f.take);
        std::vector<uint8_t> uniform = start, perPixel = start, single = start;
        draw_blend::mixRunUniform(uniform.data(), source.data(), 63, 0, f.take);
        // This variant asks a callback for the weight of each pixel; a constant answer must give
        // the same bytes as the uniform run.
        draw_blend::mixRun(perPixel.data(), source.data(), 63, 0, [&](int) { return f.take; });
        for (int p = 0; p < 63; ++p)
            draw_blend::mixOnePixel(single.data() + p * 4, source.data() + p * 4, f.keep, f.take);
        for (size_t i = 0; i < 63 * 4; ++i) {
            ASSERT_EQ(uniform[i], expected[i]) << f.take << " byte " << i;
            ASSERT_EQ(perPixel[i], expected[i]) << f.take << " byte " << i;
            ASSERT_EQ(single[i], expected[i]) << f.take << " byte " << i;
        }
        EXPECT_EQ(uniform[63 * 4], start[63 * 4]) << "a run never writes past its end";
#if defined(__SSE2__)
        // The paths a CPU without AVX2 takes.
        std::vector<uint8_t> sseUniform = start, ssePerPixel = start;
        draw_blend::mixRunUniformSse2(sseUniform.data(), source.data(), 63, f.take);
        auto take = [&](int) { return f.take; };
        draw_blend::mixRunSse2(ssePerPixel.data(), source.data(), 63, take);
        for (size_t i = 0; i < 63 * 4; ++i) {
            ASSERT_EQ(sseUniform[i], expected[i]) << f.take << " byte " << i;
            ASSERT_EQ(ssePerPixel[i], expected[i]) << f.take << " byte " << i;
        }
        EXPECT_EQ(ssePerPixel[63 * 4], start[63 * 4]);
        std::vector<uint8_t> sse = start;
        const __m128 k = _mm_set1_ps(f.keep), t = _mm_set1_ps(f.take);
        // Four pixels a call, each with its own keep and take pair, so this loop does reach the
        // 64th pixel and the check after it covers the full buffer.
        for (int p = 0; p + 4 <= 64; p += 4)
            draw_blend::mixFourPixels(sse.data() + p * 4, source.data() + p * 4, k, t, k, t, k, t,
                                      k, t);
        for (size_t i = 0; i < 64 * 4; ++i)
            ASSERT_EQ(sse[i], draw_blend::mix(start[i], source[i], f.keep, f.take)) << i;
#endif
    }
}

// Runs of every length up to three vectors, with and without pixels in front that the
// run may borrow for its last window: those stay exactly as they were.
TEST(DrawBlend, RunTailsLeaveTheirNeighboursAlone) {
    ge::Random random(5);
    const int kFront = 9, kMax = 24;
    // Layout: 9 pixels in front, up to 24 in the run, and one more behind, so a stray write on
    // either side lands in a checked byte.
    std::vector<uint8_t> start((kFront + kMax + 1) * 4), source(start.size());
    for (size_t i = 0; i < start.size(); ++i) {
        start[i] = uint8_t(random.next());
        source[i] = uint8_t(random.next());
    }
    const Factors f{1.f - 0.36f, 0.36f};
    // before tells the blend how many pixels in front of the run it may touch for its last window:
    // none, too few for a full vector of four, or the whole front.
    for (int before : {0, 3, kFront})
        for (int count = 1; count <= kMax; ++count) {
            std::vector<uint8_t> uniform = start, perPixel = start;
            const size_t at = size_t(kFront) * 4;
            draw_blend::mixRunUniform(uniform.data() + at, source.data() + at, count, before,
                                      f.take);
            draw_blend::mixRun(perPixel.data() + at, source.data() + at, count, before,
                               // differs from pixel to pixel
                               [&](int i) { return f.take * float(i % 3); });
            for (size_t i = 0; i < start.size(); ++i) {
                // Pixel index relative to the start of the run: byte 0 gives -9, the first byte of
                // the run gives 0.
                const long p = long(i / 4) - kFront;
                const bool inRun = p >= 0 && p < count;
                // Mirrors the callback above. For pixels in front p % 3 can be negative, but t is
                // used only inside the run.
                const float t = f.take * float(p % 3);
                ASSERT_EQ(uniform[i],
                          inRun ? draw_blend::mix(start[i], source[i], f.keep, f.take) : start[i])
                    << "before " << before << " count " << count << " byte " << i;
                ASSERT_EQ(perPixel[i],
                          inRun ? draw_blend::mix(start[i], source[i], 1.f - t, t) : start[i])
                    << "before " << before << " count " << count << " byte " << i;
            }
        }
}

// Every pair of byte values under every weight a brush of radius 25 or 50 can give.
TEST(DrawBlend, EveryByteUnderEveryBrushWeight) {
    std::vector<uint8_t> start(256 * 256 * 4), source(start.size());
    for (size_t p = 0; p < 256 * 256; ++p)
        for (int c = 0; c < 4; ++c) {
            // The pixel index encodes the pair: its high byte is the picture value, its low byte
            // the source value. Pixel 0x1234 blends 0x34 onto 0x12, and 256 * 256 pixels cover
            // each pair once.
            start[p * 4 + c] = uint8_t(p >> 8);
            source[p * 4 + c] = uint8_t(p);
        }
    for (const Factors& f : someFactors()) {
        std::vector<uint8_t> out = start;
        draw_blend::mixRunUniform(out.data(), source.data(), 256 * 256, 0, f.take);
        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_EQ(out[i], draw_blend::mix(start[i], source[i], f.keep, f.take))
                << "take " << f.take << " start " << int(start[i]) << " source " << int(source[i]);
    }
}

}  // namespace
