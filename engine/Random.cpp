#include "engine/Random.h"

#include "engine/RunState.h"

namespace ge {

namespace {
// Words of the sequence thrown away after seeding: the first number dealt is word 344.
constexpr int kWarmUp = 310;
constexpr int32_t kModulus = 2147483647;

// 16807 * x mod (2^31 - 1), split as Schrage does so that no product overflows.
int32_t lehmerStep(int32_t x) {
    constexpr int32_t quotient = kModulus / 16807, remainder = kModulus % 16807;
    int32_t next = 16807 * (x % quotient) - remainder * (x / quotient);
    return next < 0 ? next + kModulus : next;
}
}  // namespace

Random& Random::current() {
    return *RunState::current().get<Random>([] { return new Random(); },
                                            [](Random* made) { delete made; });
}

void Random::seed(uint32_t value) {
    // The seed is taken as a signed word: one above 2^31 starts the Lehmer steps negative.
    int32_t x = value == 0 ? 1 : int32_t(value);
    words_[0] = uint32_t(x);
    for (int i = 1; i < kWords; ++i) {
        x = lehmerStep(x);
        words_[i] = uint32_t(x);
    }
    // Words 31 .. 33 copy words 0 .. 2, which the ring holds already in their places; the
    // first sum is word 34 (word 3 plus word 31), which overwrites word 3.
    oldest_ = kNear;
    for (int i = 0; i < kWarmUp; ++i) next();
}

int Random::next() {
    // Word i = word i - 31 + word i - 3, modulo 2^32; the number dealt drops its lowest bit.
    const int near = (oldest_ + kWords - kNear) % kWords;
    words_[oldest_] += words_[near];
    const uint32_t word = words_[oldest_];
    oldest_ = (oldest_ + 1) % kWords;
    return int(word >> 1);
}

int Random::below(int n) {
    return n > 0 ? next() % n : 0;
}

float Random::unit() {
    return float(next()) / float(kMax);
}

}  // namespace ge
