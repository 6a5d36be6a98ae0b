#include "game/paint/DrawClearManager.h"

#include "game/paint/DrawBlend.h"

namespace vg {

namespace {

// Every pixel keeps 60 % and takes 40 % (1 - 0.4f is 0.6f exactly in single precision).
struct ClearRule {
    void operator()(uint8_t* s, const uint8_t* d, int count, const DrawRect&, int x0, int) const {
        draw_blend::mixRunUniform(s, d, count, x0, 0.4f);
    }
    void run(uint8_t* s, const uint8_t* d, int count, const DrawColumnRun&, int x0, int) const {
        draw_blend::mixRunUniform(s, d, count, x0, 0.4f);
    }
};

}  // namespace

void DrawClearManager::drawClearData() {
    beginPass();
    forEachStampPixel(ClearRule{});
}

void DrawClearManager::drawClearImage(int x, int y) {
    paintPixel(ClearRule{}, DrawRect(), x, y);
}

}  // namespace vg
