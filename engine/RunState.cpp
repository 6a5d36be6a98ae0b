#include "engine/RunState.h"

#include <atomic>
#include <utility>

namespace ge {

RunState& RunState::current() {
    // Never destroyed: managers may still be asked for while the process exits.
    static RunState* const run = new RunState();
    return *run;
}

size_t RunState::nextSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

void RunState::hold(size_t slot, void* object, std::function<void()> destroy) {
    if (slot >= slots_.size()) slots_.resize(slot + 1, nullptr);
    slots_[slot] = object;
    made_.push_back({slot, std::move(destroy)});
}

void RunState::addTearDownStep(std::function<void()> step) {
    if (step) steps_.push_back(std::move(step));
}

void RunState::tearDown() {
    if (tearingDown_) return;
    tearingDown_ = true;
    while (!steps_.empty()) {
        std::function<void()> step = std::move(steps_.back());
        steps_.pop_back();
        step();
    }
    while (!made_.empty()) {
        Made last = std::move(made_.back());
        made_.pop_back();
        // The slot still answers while its destructor runs.
        last.destroy();
        slots_[last.slot] = nullptr;
    }
    // Steps that instances added while going belong to no run.
    steps_.clear();
    tearingDown_ = false;
    ++endedRuns_;
}

}  // namespace ge
