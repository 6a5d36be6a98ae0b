/*
 * Overwrites painted pixels with the source pixel, alpha included; each run of adjacent pixels is
 * one memcpy of four bytes per pixel, as this rule needs neither position nor stamp.
 */
#include "game/paint/DrawCopyManager.h"

#include <cstring>

namespace vg {

namespace {

struct CopyRule {
    void operator()(uint8_t* s, const uint8_t* d, int count, const DrawRect&, int, int) const {
        std::memcpy(s, d, size_t(count) * 4);
    }
    void run(uint8_t* s, const uint8_t* d, int count, const DrawColumnRun&, int, int) const {
        std::memcpy(s, d, size_t(count) * 4);
    }
};

}  // namespace

void DrawCopyManager::drawCopyData() {
    beginPass();
    forEachStampPixel(CopyRule{});
}

void DrawCopyManager::drawCopyImage(int x, int y) {
    paintPixel(CopyRule{}, DrawRect(), x, y);
}

}  // namespace vg
