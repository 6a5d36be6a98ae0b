#include "host/common/ParentalGate.h"

#include <algorithm>

void ParentalGate::start(unsigned seed) {
    random_.seed(seed);
    solved_ = 0;
    state_ = State::Waiting;
    nextSum();
}

void ParentalGate::nextSum() {
    const int first = 2 + int(random_() % 8), second = 1 + int(random_() % 9);
    answer_ = first + second;
    question_ = std::to_string(first) + " + " + std::to_string(second) + " = ?";
    // Wrong choices close to the answer, so that no button stands out as the likely one.
    std::vector<int> near;
    for (int offset : {-3, -2, -1, 1, 2, 3}) near.push_back(answer_ + offset);
    std::shuffle(near.begin(), near.end(), random_);
    choices_.assign(near.begin(), near.begin() + (kChoices - 1));
    choices_.push_back(answer_);
    std::shuffle(choices_.begin(), choices_.end(), random_);
}

void ParentalGate::press(int choiceIndex) {
    if (state_ != State::Waiting || isLocked()) return;
    // A tap beside the buttons closes the gate, but is no answer: a parent's slip costs
    // no wait.
    if (choiceIndex < 0 || choiceIndex >= int(choices_.size())) {
        state_ = State::Failed;
        return;
    }
    if (choices_[choiceIndex] != answer_) {
        state_ = State::Failed;
        lockLeft_ = nextLock_;
        nextLock_ = std::min(nextLock_ * 2.f, kLongestLockSeconds);
        return;
    }
    if (++solved_ < kSums) return nextSum();
    state_ = State::Passed;
    nextLock_ = kFirstLockSeconds;
}

void ParentalGate::tick(float dt) {
    if (lockLeft_ > 0.f) lockLeft_ = std::max(0.f, lockLeft_ - dt);
}
