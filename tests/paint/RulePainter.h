#pragma once
// The brush painter's rules written out the slow, plain way, to check the painter against:
// stamps built from the two sample points, then every stamp applied pixel by pixel in list
// order. It shares nothing with the painter on purpose (its own stamp record, geometry and
// arithmetic), so a fault in the painter's fast paths cannot hide in both.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace rule_painter {

enum class Pass { Copy, Cover, Clear };

/// An RGBA picture, 4 bytes a pixel, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bytes;
};

/// One stamp; bounds inclusive, in node space (y up, row height - y from the top).
struct Stamp {
    int left, right, bottom, top;
    int centreX, centreY;
    bool round;
};

class RulePainter {
  public:
    RulePainter(Pass pass, int radius) : pass_(pass), radius_(radius) {}

    /// The stamps of one sample from `a` (the previous point) to `b`, in creation order.
    std::vector<Stamp> stampsOf(float ax, float ay, float bx, float by, bool fillGap) const {
        std::vector<Stamp> stamps;
        const float r = float(radius_);
        stamps.push_back(
            {cut(bx - r), cut(bx + r), cut(by - r), cut(by + r), cut(bx), cut(by), true});
        if (!fillGap) return stamps;
        const float dx = bx - ax, dy = by - ay;
        const float slope = dy / dx;
        const int nx = std::abs(cut(dx)), ny = std::abs(cut(dy));
        const float thick = pass_ == Pass::Copy ? 5.f : 0.f;
        if (nx > ny) {
            for (int i = 0; i <= nx; ++i) {
                const float t = float(dx > 0 ? i : -i);
                const float x = ax + t, y = ay + slope * t;
                stamps.push_back({cut(x - thick), cut(x + thick), cut(y - r), cut(y + r), cut(x),
                                  cut(y), false});
            }
            return stamps;
        }
        for (int i = 0; i <= ny; ++i) {
            const float t = float(dy > 0 ? i : -i);
            const float x = (i == 0 || dx == 0.f) ? ax : ax + t / slope;
            const float y = ay + t;
            stamps.push_back(
                {cut(x - r), cut(x + r), cut(y - thick), cut(y + thick), cut(x), cut(y), false});
        }
        return stamps;
    }

    /// Applies the stamps to `start`, reading `source` at the same byte offsets. Returns
    /// whether any pixel was written.
    bool apply(const std::vector<Stamp>& stamps, Picture& start, const Picture& source) const {
        bool wrote = false;
        const long long r2 = (long long)radius_ * radius_;
        for (const Stamp& s : stamps)
            // Bounds cut to the picture first, so that huge brushes stay cheap to model;
            // the skip below still states the rule.
            for (long long x = std::max(s.left, -1); x <= std::min(s.right, start.width); ++x)
                for (long long y = std::max(s.bottom, -1); y <= std::min(s.top, start.height + 1);
                     ++y) {
                    if (x < 0 || x >= start.width || y < 0 || y > start.height) continue;
                    const long long ex = x - s.centreX, ey = y - s.centreY;
                    if (s.round && !(ex * ex + ey * ey < r2)) continue;
                    const size_t o = size_t((x + (long long)start.width * (start.height - y)) * 4);
                    if (o >= start.bytes.size()) continue;
                    for (int c = 0; c < 4; ++c)
                        start.bytes[o + c] =
                            change(start.bytes[o + c], source.bytes[o + c], ex, ey);
                    wrote = true;
                }
        return wrote;
    }

  private:
    // Toward zero, as a cast from float does.
    static int cut(float v) { return int(std::trunc(v)); }

    uint8_t change(uint8_t startByte, uint8_t sourceByte, long long ex, long long ey) const {
        const float S = float(startByte), D = float(sourceByte);
        switch (pass_) {
            case Pass::Copy:
                return sourceByte;
            case Pass::Clear:
                return uint8_t(int(0.6f * S + 0.4f * D));
            case Pass::Cover: {
                long long d;
                if (ex == 0)
                    d = ey < 0 ? -ey : ey;
                else if (ey == 0)
                    d = ex < 0 ? -ex : ex;
                else
                    d = (long long)std::sqrt(double(ex) * double(ex) + double(ey) * double(ey));
                const float w = float(radius_ - d) / float(radius_);
                return uint8_t(int((1.f - w) * S + w * D));
            }
        }
        return startByte;
    }

    Pass pass_;
    int radius_;
};

}  // namespace rule_painter
