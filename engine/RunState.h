#pragma once
// What one run of the game holds. Every manager getInstance() hands out lives here, made on
// first use; tearDown() ends the run (the last made goes first) and the next getInstance()
// builds a fresh one. A phone app ends its activity and starts the game again in the same
// process this way, and a test binary runs case after case on a clean state.
#include <cstddef>
#include <functional>
#include <vector>

namespace ge {

class RunState {
  public:
    /// The run every getInstance() answers from (there is always one).
    static RunState& current();

    RunState() = default;
    /// Ends what it still holds (the current run itself lives as long as the process).
    ~RunState() { tearDown(); }
    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;

    /// The run's T, made by `make` on first use; `destroy` ends it at tear-down.
    template <class T, class Make, class Destroy>
    T* get(Make make, Destroy destroy) {
        return get<T>(make, destroy, [](T*) {});
    }
    /// The same, and `ready` finishes a new one once the run holds it, so what it calls may
    /// ask for the T again and get this one.
    template <class T, class Make, class Destroy, class Ready>
    T* get(Make make, Destroy destroy, Ready ready) {
        const size_t slot = slotOf<T>();
        if (slot < slots_.size() && slots_[slot]) return static_cast<T*>(slots_[slot]);
        T* made = make();
        hold(slot, made, [made, destroy] { destroy(made); });
        ready(made);
        return made;
    }
    /// The run's T when one has been made, else null (never makes one).
    template <class T>
    T* find() const {
        const size_t slot = slotOf<T>();
        return slot < slots_.size() ? static_cast<T*>(slots_[slot]) : nullptr;
    }

    /// Runs at tear-down before any instance goes, while all of them still answer: the
    /// stage lets go of its nodes, transfers stop, sounds stop. The last added runs first.
    void addTearDownStep(std::function<void()> step);
    /// Ends the run: the tear-down steps, then every instance, the last made first. One
    /// that a destructor asks for again is made and ended in turn.
    void tearDown();
    bool isTearingDown() const { return tearingDown_; }
    /// How many instances the run holds.
    size_t getInstanceCount() const { return made_.size(); }
    /// How many runs have ended in this process.
    unsigned getEndedRuns() const { return endedRuns_; }

  private:
    struct Made {
        size_t slot;
        std::function<void()> destroy;
    };
    template <class T>
    static size_t slotOf() {
        static const size_t slot = nextSlot();
        return slot;
    }
    static size_t nextSlot();
    void hold(size_t slot, void* object, std::function<void()> destroy);

    std::vector<void*> slots_;
    std::vector<Made> made_;
    std::vector<std::function<void()>> steps_;
    bool tearingDown_ = false;
    unsigned endedRuns_ = 0;
};

}  // namespace ge
