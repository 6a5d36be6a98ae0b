#include "game/paint/DrawCoverManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "game/paint/DrawBlend.h"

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
            for (int dx = -radius; dx <= radius; ++dx)
                square_[size_t(dy + radius) * side + size_t(dx + radius)] =
                    table_[size_t(dx * dx + dy * dy)];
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

struct CoverRule {
    const CoverWeights& weights;
    int radius;
    float weightAt(int dx, int dy) const {
        size_t n = size_t((long long)dx * dx + (long long)dy * dy);
        return n < weights.tableSize() ? weights.table()[n]
                                       : coverWeight(radius, coverDistance(dx, dy));
    }
    void run(uint8_t* s, const uint8_t* d, int pixels, const DrawRect* const* stamps, int x0,
             int y) const {
        draw_blend::mixRun(s, d, pixels, x0, [&](int i) {
            return weightAt(x0 + i - stamps[i]->centerX, y - stamps[i]->centerY);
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
