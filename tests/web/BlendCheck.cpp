// The painter's blending on wasm's vectors against a plain reference written out here: every
// run length 0..67 at every start 0..3, with takes of 0, 1, in between and per pixel. Run in
// node (tests/web/blend.test.js); prints each differing byte and ends non-zero on any.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "game/paint/DrawBlend.h"

using namespace vg;

namespace {

// Its own arithmetic, not the header's: S := trunc(keep * S + take * D), in float.
uint8_t reference(uint8_t s, uint8_t d, float take) {
    float keep = 1.f - take;
    float v = keep * float(s) + take * float(d);
    return uint8_t(int(v));
}

uint32_t seed = 12345;
uint8_t nextByte() {
    seed = seed * 1103515245u + 12345u;
    return uint8_t(seed >> 16);
}

}  // namespace

int main() {
#if !defined(__wasm_simd128__)
    std::puts("blend check: built without -msimd128");
    return 2;
#endif
    const float takes[] = {0.f, 1.f, 0.4f, 0.5f, 0.999f, 0.0137f};
    int checked = 0, failed = 0;
    for (int count = 0; count <= 67; ++count) {
        for (int at = 0; at < 4; ++at) {
            for (int variant = 0; variant < 7; ++variant) {
                std::vector<uint8_t> start((count + at + 4) * 4), source(start.size());
                for (auto& b : start) b = nextByte();
                for (auto& b : source) b = nextByte();
                // Variant 6 takes a different weight at each pixel.
                auto takeAt = [&](int i) {
                    return variant < 6 ? takes[variant] : float(nextByte() % 101) / 100.f + 0.f * i;
                };
                std::vector<float> perPixel(count);
                for (int i = 0; i < count; ++i) perPixel[i] = takeAt(i);
                std::vector<uint8_t> expected = start;
                for (int i = 0; i < count; ++i)
                    for (int c = 0; c < 4; ++c) {
                        size_t k = size_t(at + i) * 4 + c;
                        expected[k] = reference(start[k], source[k], perPixel[i]);
                    }
                std::vector<uint8_t> run = start, uniform = start;
                draw_blend::mixRun(run.data() + at * 4, source.data() + at * 4, count, at,
                                   [&](int i) { return perPixel[i]; });
                if (variant < 6)
                    draw_blend::mixRunUniform(uniform.data() + at * 4, source.data() + at * 4,
                                              count, at, takes[variant]);
                else
                    uniform = expected;
                for (size_t k = 0; k < expected.size(); ++k) {
                    ++checked;
                    if (run[k] != expected[k] || uniform[k] != expected[k]) {
                        if (++failed <= 20)
                            std::printf(
                                "count %d at %d variant %d byte %zu: run %d uniform %d want %d\n",
                                count, at, variant, k, run[k], uniform[k], expected[k]);
                    }
                }
            }
        }
    }
    std::printf("blend check: %d bytes, %d differ\n", checked, failed);
    return failed == 0 ? 0 : 1;
}
