// Every vector path of the blend gives the bytes of the plain single-precision rule.
#include "game/paint/DrawBlend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

struct Factors {
    float keep, take;
};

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
    srand(11);
    std::vector<uint8_t> start(64 * 4), source(64 * 4);
    for (const Factors& f : someFactors()) {
        for (size_t i = 0; i < start.size(); ++i) {
            start[i] = uint8_t(rand());
            source[i] = uint8_t(rand());
        }
        std::vector<uint8_t> expected(start.size());
        for (size_t i = 0; i < start.size(); ++i)
            expected[i] = draw_blend::mix(start[i], source[i], f.keep, f.take);
        std::vector<uint8_t> uniform = start, perPixel = start, single = start;
        draw_blend::mixRunUniform(uniform.data(), source.data(), 63, f.keep, f.take);
        draw_blend::mixRun(perPixel.data(), source.data(), 63, [&](int, float& k, float& t) {
            k = f.keep;
            t = f.take;
        });
        for (int p = 0; p < 63; ++p)
            draw_blend::mixOnePixel(single.data() + p * 4, source.data() + p * 4, f.keep, f.take);
        for (size_t i = 0; i < 63 * 4; ++i) {
            ASSERT_EQ(uniform[i], expected[i]) << f.take << " byte " << i;
            ASSERT_EQ(perPixel[i], expected[i]) << f.take << " byte " << i;
            ASSERT_EQ(single[i], expected[i]) << f.take << " byte " << i;
        }
        EXPECT_EQ(uniform[63 * 4], start[63 * 4]) << "a run never writes past its end";
#if defined(__SSE2__)
        std::vector<uint8_t> sse = start;
        const __m128 k = _mm_set1_ps(f.keep), t = _mm_set1_ps(f.take);
        for (int p = 0; p + 4 <= 64; p += 4)
            draw_blend::mixFourPixels(sse.data() + p * 4, source.data() + p * 4, k, t, k, t, k, t,
                                      k, t);
        for (size_t i = 0; i < 64 * 4; ++i)
            ASSERT_EQ(sse[i], draw_blend::mix(start[i], source[i], f.keep, f.take)) << i;
#endif
    }
}

}  // namespace
