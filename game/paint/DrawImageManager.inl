#pragma once
// The stamp loop shared by the three passes. A rule gets one clipped span of a row:
// rule(start, source, count, stamp, firstColumn, y) with `start` and `source` pointing
// at the first pixel of the span in the starting and the source picture; and
// rule.run(start, source, count, columns, firstColumn, y) for a run of pixels in which
// pixel i belongs to columns.stampOf(i).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace vg {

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
    const size_t count = drawRects_.size();
    for (size_t i = 0; i < count;) {
        // A stroke's fill is a train of one-pixel columns side by side: painted row by row
        // they become runs. Each pixel still sees its stamps in list order.
        size_t end = i;
        while (end < count && isColumnStrip(drawRects_[end])) ++end;
        if (end - i >= 4) {
            paintColumns(i, end, rule);
            i = end;
            continue;
        }
        paintStamp(drawRects_[i], rule);
        ++i;
    }
}

template <class Rule>
void DrawImageManager::paintStamp(const DrawRect& rect, Rule& rule) {
    const int width = initImage_->getWidth();
    const int height = initImage_->getHeight();
    const int bottom = rect.bottom < 1 ? 1 : rect.bottom;  // row 0 lies past the buffer
    const int top = rect.top > height ? height : rect.top;
    const int left = rect.left < 0 ? 0 : rect.left;
    const int right = rect.right > width - 1 ? width - 1 : rect.right;
    if (left > right) return;
    const long long r2 = (long long)radius_ * radius_;
    const std::vector<int>& spans = circleSpans();
    for (int y = bottom; y <= top; ++y) {
        int from = left, to = right;
        if (rect.circle) {
            const long long dy = std::abs((long long)y - rect.centerY);
            long long k;
            if (dy < (long long)spans.size()) {
                k = spans[size_t(dy)];
            } else {
                const long long m = r2 - dy * dy;
                if (m <= 0) continue;
                k = draw_detail::halfSpan(m);
            }
            if (k < 0) continue;
            if (rect.centerX - k > from) from = int(rect.centerX - k);
            if (rect.centerX + k < to) to = int(rect.centerX + k);
        }
        if (from <= to) paintRow(rect, y, from, to, rule);
    }
}

template <class Rule>
void DrawImageManager::paintColumns(size_t first, size_t end, Rule& rule) {
    const int width = initImage_->getWidth();
    const int height = initImage_->getHeight();
    int low = height, high = 1;
    centerX_.resize(drawRects_.size());
    centerY_.resize(drawRects_.size());
    for (size_t k = first; k < end; ++k) {
        low = std::min(low, std::max(drawRects_[k].bottom, 1));
        high = std::max(high, std::min(drawRects_[k].top, height));
        centerX_[k] = drawRects_[k].centerX;
        centerY_[k] = drawRects_[k].centerY;
    }
    for (int y = low; y <= high; ++y) {
        // A run is a stretch of the list whose columns step by one in one direction, so
        // its pixels are distinct; a column met again, a jump or a gap closes it.
        size_t runFirst = 0, runCount = 0;
        int runStep = 0;
        for (size_t k = first; k < end; ++k) {
            const DrawRect& r = drawRects_[k];
            const bool covers = y >= r.bottom && y <= r.top && r.left >= 0 && r.left < width;
            if (runCount > 0 && covers && k == runFirst + runCount) {
                // Step 0 (the same column again) never joins, not even as a run's second.
                const int step = r.left - drawRects_[k - 1].left;
                if ((step == 1 || step == -1) && (runCount == 1 || step == runStep)) {
                    runStep = step;
                    ++runCount;
                    continue;
                }
            }
            if (runCount > 0) paintColumnRun(y, runFirst, runCount, rule);
            runCount = covers ? 1 : 0;
            runFirst = k;
        }
        if (runCount > 0) paintColumnRun(y, runFirst, runCount, rule);
    }
}

template <class Rule>
void DrawImageManager::paintColumnRun(int y, size_t first, size_t count, Rule& rule) {
    // Pixels go left to right: a run built right to left starts from its last stamp.
    DrawColumnRun run;
    const bool leftward = count > 1 && drawRects_[first + 1].left < drawRects_[first].left;
    const size_t pixel0 = leftward ? first + count - 1 : first;
    run.stamps = &drawRects_[pixel0];
    run.centerX = &centerX_[pixel0];
    run.centerY = &centerY_[pixel0];
    run.step = leftward ? -1 : 1;
    const int from = run.stamps->left;
    const int n = int(count);
    const long long row = initImage_->getHeight() - y;
    const long long firstPixel = from + (long long)initImage_->getWidth() * row;
    const long long sourcePixels = (long long)(drawImage_->getDataLen() / 4);
    if (firstPixel + n > sourcePixels) {
        for (int i = 0; i < n; ++i) paintRow(run.stampOf(i), y, from + i, from + i, rule);
        return;
    }
    uint8_t* start = initImage_->getData() + firstPixel * 4;
    const uint8_t* source = drawImage_->getData() + firstPixel * 4;
    rule.run(start, source, n, run, from, y);
    changed_ = true;
    dirty_.add(from, int(row));
    dirty_.add(from + n - 1, int(row));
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
    if (!initImage_ || !drawImage_ || initImage_->getDataLen() == 0) return;
    DrawRect one = stamp;
    one.left = one.right = x;
    one.bottom = one.top = y;
    one.circle = false;
    paintStamp(one, rule);
}

}  // namespace vg
