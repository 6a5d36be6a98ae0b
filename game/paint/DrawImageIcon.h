#pragma once
// Records of the brush painter. Image buffers are ge::Image: RGBA, 8 bits per channel,
// 4 bytes per pixel, top row first.
#include <string>

#include "engine/Image.h"

namespace vg {

/// Which pixel rule a pass applies; other values change nothing.
enum DRAWTYPE {
    DRAW_COPY = 0,   ///< take the source pixel
    DRAW_COVER = 1,  ///< blend with a weight falling off from the brush centre
    DRAW_CLEAR = 2,  ///< blend 40 % towards the source
};

/// One stamp in the overlay sprite's node space (origin bottom-left, y up, 1 unit per
/// pixel). Bounds are inclusive.
struct DrawRect {
    int left = 0;
    int right = 0;
    int bottom = 0;
    int top = 0;
    int centerX = 0;
    int centerY = 0;
    bool circle = false;  ///< only points strictly inside the brush circle are painted
};

/// A row's run of pixels across side-by-side one-column stamps: pixel i of the run belongs
/// to stamps[i * step], step being 1 or -1, whose centre is also at centerX[i * step],
/// centerY[i * step] (plain arrays, for vector loads).
struct DrawColumnRun {
    const DrawRect* stamps = nullptr;
    const int* centerX = nullptr;
    const int* centerY = nullptr;
    int step = 1;
    const DrawRect& stampOf(int i) const { return stamps[i * step]; }
};

/// A cached decoded picture, owned by the cache for the whole run.
struct DrawImageIcon {
    std::string name;
    ge::Image* image = nullptr;
};

/// A rectangle of buffer pixels (column, row from the top), inclusive; empty when
/// right < left.
struct DrawDirtyRect {
    int left = 0;
    int right = -1;
    int top = 0;
    int bottom = -1;
    bool isEmpty() const { return right < left || bottom < top; }
    void add(int column, int row) {
        if (isEmpty()) {
            left = right = column;
            top = bottom = row;
            return;
        }
        if (column < left) left = column;
        if (column > right) right = column;
        if (row < top) top = row;
        if (row > bottom) bottom = row;
    }
    void add(const DrawDirtyRect& other) {
        if (other.isEmpty()) return;
        add(other.left, other.top);
        add(other.right, other.bottom);
    }
};

}  // namespace vg
