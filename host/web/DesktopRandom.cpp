#include "host/web/DesktopRandom.h"

void DesktopRandom::seed(uint32_t value) {
    if (value == 0) value = 1;
    int32_t word = int32_t(value);
    ring_[0] = word;
    for (int i = 1; i < kLong; ++i) {
        // 16807 * word mod (2^31 - 1), without overflow (Schrage's method).
        int32_t hi = word / 127773, lo = word % 127773;
        word = 16807 * lo - 2836 * hi;
        if (word < 0) word += 2147483647;
        ring_[i] = word;
    }
    // The first sum adds word 0 into word 3.
    front_ = kShort;
    // The first 310 outputs are thrown away, as the desktop does.
    for (int i = 0; i < 10 * kLong; ++i) next();
}

int DesktopRandom::next() {
    // ring_[front_] is r[i-31]; r[i-3] sits 28 places further on.
    int back = (front_ + kLong - kShort) % kLong;
    uint32_t sum = uint32_t(ring_[front_]) + uint32_t(ring_[back]);
    ring_[front_] = int32_t(sum);
    front_ = (front_ + 1) % kLong;
    return int(sum >> 1);
}
