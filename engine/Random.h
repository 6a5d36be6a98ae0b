#pragma once
// The run's one source of chance: every sparkle, confetti piece, gift and shuffled card draws
// from it. It deals the same numbers as the desktop C library's rand() for the same seed (an
// additive feedback generator with lags 31 and 3, its first words from a Lehmer generator), so
// a stored script or replay, on the desktop or in a browser, draws as it always did.
#include <cstdint>

namespace ge {

class Random {
  public:
    /// The largest number next() deals (2^31 - 1, the desktop's RAND_MAX).
    static constexpr int kMax = 2147483647;

    /// The current run's source; a new run's starts as if seeded with 1, as a new process does.
    static Random& current();

    /// Seeded with 1.
    Random() { seed(1); }
    explicit Random(uint32_t value) { seed(value); }

    /// Starts the sequence again from `value` (0 counts as 1).
    void seed(uint32_t value);
    /// The next number, 0 .. kMax.
    int next();
    /// next() % n: 0 .. n - 1. Without a draw, 0 when n <= 0 (an empty range).
    int below(int n);
    /// next() / kMax: 0 .. 1.
    float unit();

  private:
    // The last 31 words of the sequence in a ring; the oldest is overwritten next.
    static constexpr int kWords = 31;
    static constexpr int kNear = 3;  // the second word of each sum lies this many back
    uint32_t words_[kWords] = {};
    int oldest_ = 0;
};

}  // namespace ge
