#pragma once
// The stamp loop shared by the three passes. A rule gets one clipped span of a row:
// rule(start, source, count, stamp, firstColumn, y) with `start` and `source` pointing
// at the first pixel of the span in the starting and the source picture.
#include <cmath>
#include <cstdint>

namespace draw_detail {

/// Largest k with k * k < m (m > 0).
inline long long halfSpan(long long m) {
    long long k = (long long)std::sqrt((double)(m - 1));
    while ((k + 1) * (k + 1) < m) ++k;
    while (k > 0 && k * k >= m) --k;
    return k;
}

}  // namespace draw_detail

template <class Rule>
void DrawImageManager::forEachStampPixel(Rule rule) {
    if (!initImage_ || !drawImage_ || initImage_->getDataLen() == 0) return;
    const int width = initImage_->getWidth();
    const int height = initImage_->getHeight();
    for (const DrawRect& rect : drawRects_) {
        const int bottom = rect.bottom < 1 ? 1 : rect.bottom;  // row 0 lies past the buffer
        const int top = rect.top > height ? height : rect.top;
        const int left = rect.left < 0 ? 0 : rect.left;
        const int right = rect.right > width - 1 ? width - 1 : rect.right;
        if (left > right) continue;
        const long long r2 = (long long)radius_ * radius_;
        for (int y = bottom; y <= top; ++y) {
            int from = left, to = right;
            if (rect.circle) {
                const long long dy = (long long)y - rect.centerY;
                const long long m = r2 - dy * dy;
                if (m <= 0) continue;
                const long long k = draw_detail::halfSpan(m);
                if (rect.centerX - k > from) from = int(rect.centerX - k);
                if (rect.centerX + k < to) to = int(rect.centerX + k);
            }
            if (from <= to) paintRow(rect, y, from, to, rule);
        }
    }
}

template <class Rule>
void DrawImageManager::paintRow(const DrawRect& rect, int y, int from, int to, Rule& rule) {
    const int width = initImage_->getWidth();
    const long long row = initImage_->getHeight() - y;
    const long long firstPixel = from + width * row;
    const long long sourcePixels = (long long)(drawImage_->getDataLen() / 4);
    if (firstPixel >= sourcePixels) return;  // a smaller source picture is never overread
    if (firstPixel + (to - from) >= sourcePixels) to = from + int(sourcePixels - 1 - firstPixel);
    uint8_t* start = initImage_->getData() + firstPixel * 4;
    const uint8_t* source = drawImage_->getData() + firstPixel * 4;
    rule(start, source, to - from + 1, rect, from, y);
    changed_ = true;
    dirty_.add(from, int(row));
    dirty_.add(to, int(row));
}

template <class Rule>
void DrawImageManager::paintPixel(Rule rule, const DrawRect& stamp, int x, int y) {
    DrawRect one = stamp;
    one.left = one.right = x;
    one.bottom = one.top = y;
    one.circle = false;
    std::vector<DrawRect> saved;
    saved.swap(drawRects_);
    drawRects_.push_back(one);
    forEachStampPixel(rule);
    saved.swap(drawRects_);
}
