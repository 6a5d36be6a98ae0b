/*
 * Holds the identity of the frame-running thread and a queue of tasks for it, both guarded by one
 * mutex. Any thread may append with post; runPosted takes the whole queue at once and runs it in
 * posting order.
 */
#include "host/jni/JniFrameThread.h"

#include <utility>

namespace vgjni {

FrameThread& FrameThread::get() {
    // Outlives every run, and the process's exit: an ad SDK thread may still post then.
    static FrameThread* const thread = new FrameThread();
    return *thread;
}

void FrameThread::adoptCurrent() {
    std::lock_guard<std::mutex> lock(mutex_);
    frames_ = std::this_thread::get_id();
    running_ = true;
}

void FrameThread::release() {
    std::lock_guard<std::mutex> lock(mutex_);
    frames_ = std::thread::id();
    running_ = false;
}

bool FrameThread::isCurrent() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return running_ && frames_ == std::this_thread::get_id();
}

bool FrameThread::post(std::function<void()> task) {
    if (!task) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    if (posted_.size() >= kMaxPosted) return false;
    posted_.push_back(std::move(task));
    return true;
}

void FrameThread::runPosted() {
    // Tasks run from this local list after the lock is released, because a task may call post or
    // isCurrent, which lock the same non-recursive mutex.
    std::vector<std::function<void()>> due;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        due.swap(posted_);
    }
    for (auto& task : due) task();
}

void FrameThread::dropPosted() {
    // Declared before the lock, so destroyed after it: the tasks' destructors run with the mutex
    // free.
    std::vector<std::function<void()>> dropped;
    std::lock_guard<std::mutex> lock(mutex_);
    dropped.swap(posted_);
}

size_t FrameThread::getPostedCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return posted_.size();
}

}  // namespace vgjni
