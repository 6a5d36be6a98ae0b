#pragma once
// Timed callbacks per target, and a thread-safe queue of tasks run on the frame thread.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace ge {

class Scheduler {
  public:
    using Callback = std::function<void(float)>;

    /// Calls `fn` every `interval` seconds (0 = every frame), `repeat` extra times after
    /// the first (0xffffffff for ever), the first call after `delay`. Rescheduling the same
    /// key on the same target updates the interval.
    void schedule(const Callback& fn, void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void unschedule(const std::string& key, void* target);
    void unscheduleAllForTarget(void* target);
    bool isScheduled(const std::string& key, void* target) const;
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    /// Most tasks that may wait for the frame thread; a host that floods it loses the rest.
    static constexpr size_t kMaxQueuedTasks = 4096;
    /// Runs `task` on the frame thread during the next step, stopped or not. Safe from any
    /// thread. False, and the task dropped, when kMaxQueuedTasks are already waiting.
    bool runOnFrameThread(std::function<void()> task);
    /// True when called on the thread that runs the frames; false everywhere until a host
    /// has named that thread.
    bool isFrameThread() const;
    /// Marks the calling thread as the frame thread. The host that runs the frame loop calls
    /// it when it starts the game, so no other thread can take the part by coming first.
    void adoptCurrentThreadAsFrameThread();

    /// Advances every schedule by dt, then runs the queued frame-thread tasks.
    void update(float dt);
    /// Runs the queued frame-thread tasks alone (a step of a stopped director).
    void runFrameTasks();
    void clear();

    Scheduler();
    ~Scheduler();

  private:
    struct Entry;
    Entry* find(const std::string& key, void* target) const;
    void fire(Entry& entry, float dt);
    void advance(Entry& entry, float dt);
    void compact();
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::unique_ptr<Entry>> added_;  ///< scheduled during update; they join after it
    std::unordered_map<void*, unsigned> targetCounts_;
    bool updating_ = false;
    std::atomic<std::thread::id> frameThread_{};
    std::mutex tasksMutex_;
    std::vector<std::function<void()>> tasks_;
};

}  // namespace ge
