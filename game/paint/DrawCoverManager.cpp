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

// Weight by squared distance, built once per radius.
class CoverWeights {
  public:
    static constexpr int kMaxTableRadius = 512;
    const float* forRadius(int radius) {
        if (radius != radius_ || table_.empty()) {
            radius_ = radius;
            // Huge brushes (never used by the game) skip the table instead of eating memory.
            const long long size =
                radius > 0 && radius <= kMaxTableRadius ? 2LL * radius * radius + 1 : 1;
            table_.assign(size_t(size), 0.f);
            for (size_t n = 0; n < table_.size(); ++n)
                table_[n] = coverWeight(radius, int(std::sqrt(double(n))));
        }
        return table_.data();
    }
    size_t size() const { return table_.size(); }

  private:
    int radius_ = -1;
    std::vector<float> table_;
};

struct CoverRule {
    const float* weights;
    size_t count;
    int radius;
    float weightAt(int dx, int dy) const {
        size_t n = size_t((long long)dx * dx + (long long)dy * dy);
        return n < count ? weights[n] : coverWeight(radius, coverDistance(dx, dy));
    }
    void run(uint8_t* s, const uint8_t* d, int pixels, const DrawRect* const* stamps, int x0,
             int y) const {
        draw_blend::mixRun(s, d, pixels, [&](int i, float& keep, float& take) {
            take = weightAt(x0 + i - stamps[i]->centerX, y - stamps[i]->centerY);
            keep = 1.f - take;
        });
    }
    void operator()(uint8_t* s, const uint8_t* d, int pixels, const DrawRect& stamp, int x0,
                    int y) const {
        const int dy = y - stamp.centerY;
        const int dx0 = x0 - stamp.centerX;
#if defined(DRAW_BLEND_AVX2)
        const long long far = std::max(std::abs(dx0), std::abs(dx0 + pixels - 1));
        if (draw_blend::hasAvx2() && far * far + (long long)dy * dy < (long long)count) {
            draw_blend::mixRunByDistanceAvx2(s, d, pixels, dx0, dy, weights);
            return;
        }
#endif
        draw_blend::mixRun(s, d, pixels, [&](int i, float& keep, float& take) {
            take = weightAt(dx0 + i, dy);
            keep = 1.f - take;
        });
    }
};

CoverWeights& coverWeights() {
    static CoverWeights weights;
    return weights;
}

CoverRule makeRule(int radius) {
    const float* table = coverWeights().forRadius(radius);
    return CoverRule{table, coverWeights().size(), radius};
}

}  // namespace

void DrawCoverManager::drawCoverData() {
    beginPass();
    forEachStampPixel(makeRule(getRadius()));
}

void DrawCoverManager::drawCoverImage(DrawRect rect, int x, int y) {
    paintPixel(makeRule(getRadius()), rect, x, y);
}
