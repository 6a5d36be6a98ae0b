#include "game/paint/DrawCoverManager.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/paint/DrawBlend.h"

namespace vg {

namespace {

// Integer distance from the stamp centre, as the cover rule defines it.
int coverDistance(int dx, int dy) {
    if (dx == 0) return std::abs(dy);
    if (dy == 0) return std::abs(dx);
    return int(std::sqrt(double(dx) * dx + double(dy) * dy));
}

float coverWeight(int radius, int d) {
    if (d == 0) return 1.f;  // also keeps a zero radius away from 0 / 0
    if (d > radius) return 0.f;
    return float(radius - d) / float(radius);
}

// Weight by squared distance, and the square of weights around a centre, built once per
// radius: a stamp's row then reads its weights straight from one row of the square.
class CoverWeights {
  public:
    static constexpr int kMaxTableRadius = 512;
    static constexpr int kMaxSquareRadius = 128;
    void useRadius(int radius) {
        if (radius == radius_ && !table_.empty()) return;
        radius_ = radius;
        // Huge brushes (never used by the game) skip the tables instead of eating memory.
        const long long size =
            radius > 0 && radius <= kMaxTableRadius ? 2LL * radius * radius + 1 : 1;
        table_.assign(size_t(size), 0.f);
        for (size_t n = 0; n < table_.size(); ++n)
            table_[n] = coverWeight(radius, int(std::sqrt(double(n))));
        const int side = radius > 0 && radius <= kMaxSquareRadius ? 2 * radius + 1 : 0;
        square_.assign(size_t(side) * size_t(side), 0.f);
        for (int dy = -radius; side && dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                const int distanceSquared = dx * dx + dy * dy;
                square_[size_t(dy + radius) * side + size_t(dx + radius)] =
                    table_[size_t(distanceSquared)];
            }
    }
    const float* table() const { return table_.data(); }
    size_t tableSize() const { return table_.size(); }
    /// Weights of (dx0 .. dx0 + count - 1, dy), or null when the row leaves the square.
    const float* squareRow(int dx0, int count, int dy) const {
        if (square_.empty() || std::abs(dy) > radius_ || dx0 < -radius_ ||
            dx0 + count - 1 > radius_)
            return nullptr;
        const int side = 2 * radius_ + 1;
        return square_.data() + size_t(dy + radius_) * side + size_t(dx0 + radius_);
    }

  private:
    int radius_ = -1;
    std::vector<float> table_;
    std::vector<float> square_;
};

struct CoverRule;

#if defined(DRAW_BLEND_AVX2)
// Takes of a column run eight at a time: the stamps' centres come from the run's plain
// arrays and the weights are gathered from the table; a group with a lane beyond the
// radius goes through the scalar rule.
struct ColumnTakes {
    const CoverRule& rule;
    const DrawColumnRun& columns;
    int x0, y;
    DRAW_BLEND_TARGET __m256 full(int i) const;
    DRAW_BLEND_TARGET __m256 part(int first, int from, int to) const;
    float takeOf(int i) const;
};
#endif

struct CoverRule {
    const CoverWeights& weights;
    int radius;
    float weightAt(int dx, int dy) const {
        size_t n = size_t((long long)dx * dx + (long long)dy * dy);
        return n < weights.tableSize() ? weights.table()[n]
                                       : coverWeight(radius, coverDistance(dx, dy));
    }
    void run(uint8_t* s, const uint8_t* d, int pixels, const DrawColumnRun& columns, int x0,
             int y) const {
#if defined(DRAW_BLEND_AVX2)
        if (draw_blend::hasAvx2() && radius > 0 && radius <= CoverWeights::kMaxTableRadius) {
            draw_blend::mixLanesAvx2(s, d, pixels, x0, ColumnTakes{*this, columns, x0, y});
            return;
        }
#endif
        draw_blend::mixRun(s, d, pixels, x0, [&](int i) {
            const DrawRect& stamp = columns.stampOf(i);
            return weightAt(x0 + i - stamp.centerX, y - stamp.centerY);
        });
    }
    void operator()(uint8_t* s, const uint8_t* d, int pixels, const DrawRect& stamp, int x0,
                    int y) const {
        const int dy = y - stamp.centerY;
        const int dx0 = x0 - stamp.centerX;
#if defined(DRAW_BLEND_AVX2)
        if (draw_blend::hasAvx2()) {
            if (const float* takes = weights.squareRow(dx0, pixels, dy)) {
                draw_blend::mixRunTakingAvx2(s, d, pixels, x0, takes);
                return;
            }
        }
#endif
        draw_blend::mixRun(s, d, pixels, x0, [&](int i) { return weightAt(dx0 + i, dy); });
    }
};

#if defined(DRAW_BLEND_AVX2)
// The address `by` ints away, which may lie outside the array: only lanes inside it are
// loaded, so it is worked out as a number rather than by pointer arithmetic.
const int* shifted(const int* p, int by) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the number is the point, as said above.
    return reinterpret_cast<const int*>(reinterpret_cast<std::uintptr_t>(p) +
                                        std::uintptr_t(std::intptr_t(by) * 4));
}

float ColumnTakes::takeOf(int i) const {
    const DrawRect& stamp = columns.stampOf(i);
    return rule.weightAt(x0 + i - stamp.centerX, y - stamp.centerY);
}

__m256 ColumnTakes::part(int first, int from, int to) const {
    // Lanes outside [from, to) read nothing and take 0.
    const __m256i lanes = _mm256_castps_si256(draw_blend::lanesWithin(first, from, to));
    __m256i cx, cy;
    if (columns.step > 0) {
        cx = _mm256_maskload_epi32(shifted(columns.centerX, first), lanes);
        cy = _mm256_maskload_epi32(shifted(columns.centerY, first), lanes);
    } else {
        // Pixels first .. first + 7 sit at positions -first - 7 .. -first, backwards.
        const __m256i reverse = _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0);
        const __m256i back = _mm256_permutevar8x32_epi32(lanes, reverse);
        cx = _mm256_permutevar8x32_epi32(
            _mm256_maskload_epi32(shifted(columns.centerX, -first - 7), back), reverse);
        cy = _mm256_permutevar8x32_epi32(
            _mm256_maskload_epi32(shifted(columns.centerY, -first - 7), back), reverse);
    }
    const __m256i pixel =
        _mm256_add_epi32(_mm256_set1_epi32(first), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    const __m256i dx = _mm256_sub_epi32(_mm256_add_epi32(_mm256_set1_epi32(x0), pixel), cx);
    const __m256i dy = _mm256_sub_epi32(_mm256_set1_epi32(y), cy);
    // Within the radius on both axes the squared distance lies inside the table.
    const __m256i reach = _mm256_max_epi32(_mm256_abs_epi32(dx), _mm256_abs_epi32(dy));
    const __m256i far =
        _mm256_and_si256(lanes, _mm256_cmpgt_epi32(reach, _mm256_set1_epi32(rule.radius)));
    if (!_mm256_testz_si256(far, far)) {
        auto one = [this](int p) { return takeOf(p); };
        return draw_blend::TakesOf<decltype(one)>{one}.part(first, from, to);
    }
    const __m256i n = _mm256_add_epi32(_mm256_mullo_epi32(dx, dx), _mm256_mullo_epi32(dy, dy));
    return _mm256_mask_i32gather_ps(_mm256_setzero_ps(), rule.weights.table(), n,
                                    _mm256_castsi256_ps(lanes), 4);
}

__m256 ColumnTakes::full(int i) const {
    return part(i, i, i + 8);
}
#endif

CoverWeights& coverWeights() {
    static CoverWeights weights;
    return weights;
}

CoverRule makeRule(int radius) {
    coverWeights().useRadius(radius);
    return CoverRule{coverWeights(), radius};
}

}  // namespace

void DrawCoverManager::drawCoverData() {
    beginPass();
    forEachStampPixel(makeRule(getRadius()));
}

void DrawCoverManager::drawCoverImage(DrawRect rect, int x, int y) {
    paintPixel(makeRule(getRadius()), rect, x, y);
}

}  // namespace vg
