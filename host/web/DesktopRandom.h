#pragma once
// The sequence of std::rand() as the desktop's C library deals it (an additive lagged
// Fibonacci generator over 34 words seeded by a Lehmer generator), so that a script plays
// the same sparkles, confetti and gift boxes in the page as on the desktop.
#include <cstdint>

class DesktopRandom {
  public:
    static constexpr int kMax = 2147483647;  ///< RAND_MAX of the desktop

    DesktopRandom() { seed(1); }
    /// As srand(): 0 counts as 1.
    void seed(uint32_t value);
    /// As rand(): 0 .. kMax.
    int next();

  private:
    static constexpr int kLong = 31, kShort = 3;
    int32_t ring_[kLong] = {};
    int front_ = kShort;  // the word kLong steps back, overwritten next
};
