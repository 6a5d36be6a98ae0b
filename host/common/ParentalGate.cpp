/*
 * Draws four different digits from a seed, names one as a word and passes once its button has been
 * held long enough. start() has to come first, as there are no choices to press before it;
 * press(), release() and tick() then move the state, and Passed or Failed stays until the next
 * start().
 */
#include "host/common/ParentalGate.h"

#include <algorithm>
#include <random>

namespace {
const char* const kWords[] = {"zero", "one", "two",   "three", "four",
                              "five", "six", "seven", "eight", "nine"};
}

void ParentalGate::start(unsigned seed) {
    std::mt19937 random(seed);
    std::vector<int> digits = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::shuffle(digits.begin(), digits.end(), random);
    // Taking four from a shuffled row of distinct digits means no two buttons show the same
    // number.
    choices_.assign(digits.begin(), digits.begin() + 4);
    answer_ = choices_[random() % choices_.size()];
    prompt_ = std::string("Grown-ups only: press and hold ") + kWords[answer_];
    state_ = State::Waiting;
    held_ = 0.f;
}

void ParentalGate::press(int choiceIndex) {
    if (state_ != State::Waiting) return;
    bool right =
        choiceIndex >= 0 && choiceIndex < int(choices_.size()) && choices_[choiceIndex] == answer_;
    state_ = right ? State::Holding : State::Failed;
    held_ = 0.f;
}

void ParentalGate::release() {
    // Let go too early: try again.
    if (state_ == State::Holding) state_ = State::Waiting;
}

void ParentalGate::tick(float dt) {
    if (state_ != State::Holding) return;
    held_ += dt;
    if (held_ >= kHoldSeconds) state_ = State::Passed;
}
