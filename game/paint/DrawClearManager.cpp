#include "game/paint/DrawClearManager.h"

#include <array>

namespace {

uint8_t clearByte(uint8_t s, uint8_t d) {
    return uint8_t(0.6f * float(s) + 0.4f * float(d));
}

// The clear rule depends only on the two bytes, so it is computed once for all pairs.
const std::array<uint8_t, 65536>& clearTable() {
    static const std::array<uint8_t, 65536> table = [] {
        std::array<uint8_t, 65536> t{};
        for (int s = 0; s < 256; ++s)
            for (int d = 0; d < 256; ++d) t[s * 256 + d] = clearByte(uint8_t(s), uint8_t(d));
        return t;
    }();
    return table;
}

struct ClearRule {
    const uint8_t* table;
    void operator()(uint8_t* s, const uint8_t* d, int count, const DrawRect&, int, int) const {
        for (int i = 0; i < count * 4; ++i) s[i] = table[s[i] * 256 + d[i]];
    }
};

}  // namespace

void DrawClearManager::drawClearData() {
    beginPass();
    forEachStampPixel(ClearRule{clearTable().data()});
}

void DrawClearManager::drawClearImage(int x, int y) {
    paintPixel(ClearRule{clearTable().data()}, DrawRect(), x, y);
}
