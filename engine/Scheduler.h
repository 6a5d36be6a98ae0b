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

    /// Runs `task` on the frame thread during the next step. Safe from any thread.
    void runOnFrameThread(std::function<void()> task);
    /// True when called on the thread that runs the frames; false everywhere until a host
    /// has named that thread.
    bool isFrameThread() const;
    /// Marks the calling thread as the frame thread. The host that runs the frame loop calls
    /// it when it starts the game, so no other thread can take the part by coming first.
    void adoptCurrentThreadAsFrameThread();

    /// Advances every schedule by dt, then runs the queued frame-thread tasks.
    void update(float dt);
    void clear();

    Scheduler();
    ~Scheduler();

  private:
    struct Entry;
    Entry* find(const std::string& key, void* target) const;
    void fire(Entry& entry, float dt);
    void advance(Entry& entry, float dt);
    void compact();
    void runFrameTasks();
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::unique_ptr<Entry>> added_;  ///< scheduled during update; they join after it
    std::unordered_map<void*, unsigned> targetCounts_;
    bool updating_ = false;
    std::atomic<std::thread::id> frameThread_{};
    std::mutex tasksMutex_;
    std::vector<std::function<void()>> tasks_;
};

}  // namespace ge
