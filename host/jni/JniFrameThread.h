#pragma once
// The thread that runs the game's frames, and what other threads leave for it. It belongs
// to the glue, not to a run of the game: a host's UI thread and an ad SDK's threads post
// here at any time, also while the game stops and starts again, without touching the run.
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vgjni {

class FrameThread {
  public:
    static FrameThread& get();

    /// Most posts that may wait; a host that floods the game loses the rest.
    static constexpr size_t kMaxPosted = 4096;

    /// The calling thread runs the frames from now on (the game started there).
    void adoptCurrent();
    /// No thread runs frames (the game stopped).
    void release();
    /// True on the thread that runs the frames while the game runs.
    bool isCurrent() const;

    /// Leaves `task` for the next frame. False, and the task dropped, when kMaxPosted wait.
    bool post(std::function<void()> task);
    /// Runs what was posted, in order, and what those post meanwhile waits for the next frame.
    void runPosted();
    /// Forgets what was posted (it was meant for a run that ended).
    void dropPosted();
    size_t getPostedCount() const;

  private:
    FrameThread() = default;
    mutable std::mutex mutex_;
    std::thread::id frames_;
    bool running_ = false;
    std::vector<std::function<void()>> posted_;
};

}  // namespace vgjni
