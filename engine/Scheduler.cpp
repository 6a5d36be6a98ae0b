/*
 * Runs timed callbacks, each identified by a target and a key, and tasks handed over from other
 * threads. update() advances the entries in order, then compacts the lists, then runs the queued
 * tasks. During the pass, removal only marks entries dead and new ones wait in added_, so entries_
 * neither moves nor shrinks under the loop. targetCounts_ holds the number of live entries per
 * target, which lets calls for unknown targets return at once.
 */
#include "engine/Scheduler.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace ge {

namespace {
constexpr unsigned kForever = 0xffffffffu;
// Timer comparisons allow for float error accumulated over many frames.
constexpr float kEpsilon = 1e-4f;
}  // namespace

struct Scheduler::Entry {
    Callback fn;
    void* target;
    std::string key;
    float interval;
    unsigned repeat;  ///< calls left after the next one (kForever: no end)
    float delay;
    bool paused;
    bool dead = false;
    bool firedOnce = false;
    float elapsed = 0.f;  ///< time since the last call (or since scheduling)
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::Entry* Scheduler::find(const std::string& key, void* target) const {
    if (!targetCounts_.count(target)) return nullptr;
    for (const auto* list : {&entries_, &added_}) {
        for (const auto& e : *list) {
            if (!e->dead && e->target == target && e->key == key) return e.get();
        }
    }
    return nullptr;
}

// Scheduling a live key again changes only its interval; callback, repeat, delay, pause state and
// elapsed time stay. For a new entry, repeat counts the calls after the first, so 2 gives three
// calls.
void Scheduler::schedule(const Callback& fn, void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    if (!fn) return;
    if (Entry* known = find(key, target)) {
        known->interval = std::max(0.f, interval);
        return;
    }
    std::unique_ptr<Entry> e(
        new Entry{fn, target, key, std::max(0.f, interval), repeat, std::max(0.f, delay), paused});
    (updating_ ? added_ : entries_).push_back(std::move(e));
    ++targetCounts_[target];
}

void Scheduler::unschedule(const std::string& key, void* target) {
    Entry* e = find(key, target);
    if (!e) return;
    e->dead = true;
    // The count drops when the entry is marked dead, not when it is freed, so find() and the
    // counts agree even in the middle of an update.
    if (--targetCounts_[target] == 0) targetCounts_.erase(target);
    if (!updating_) compact();
}

void Scheduler::unscheduleAllForTarget(void* target) {
    if (!targetCounts_.count(target)) return;
    for (const auto* list : {&entries_, &added_}) {
        for (const auto& e : *list) {
            if (e->target == target) e->dead = true;
        }
    }
    targetCounts_.erase(target);
    if (!updating_) compact();
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
    return find(key, target) != nullptr;
}

void Scheduler::pauseTarget(void* target) {
    if (!targetCounts_.count(target)) return;
    for (const auto* list : {&entries_, &added_}) {
        for (const auto& e : *list) {
            if (e->target == target) e->paused = true;
        }
    }
}

void Scheduler::resumeTarget(void* target) {
    if (!targetCounts_.count(target)) return;
    for (const auto* list : {&entries_, &added_}) {
        for (const auto& e : *list) {
            if (e->target == target) e->paused = false;
        }
    }
}

bool Scheduler::isTargetPaused(void* target) const {
    for (const auto* list : {&entries_, &added_}) {
        for (const auto& e : *list) {
            if (e->target == target && !e->dead) return e->paused;
        }
    }
    return false;
}

bool Scheduler::runOnFrameThread(std::function<void()> task) {
    if (!task) return false;
    std::lock_guard<std::mutex> lock(tasksMutex_);
    // A full queue refuses the task, so the caller has to check the result.
    if (tasks_.size() >= kMaxQueuedTasks) return false;
    tasks_.push_back(std::move(task));
    return true;
}

bool Scheduler::isFrameThread() const {
    return std::this_thread::get_id() == frameThread_;
}

void Scheduler::adoptCurrentThreadAsFrameThread() {
    frameThread_ = std::this_thread::get_id();
}

// All bookkeeping is done before the callback runs. An entry on its last call is already dead by
// then, so the callback can schedule the same key again and get a new entry.
void Scheduler::fire(Entry& entry, float dt) {
    entry.firedOnce = true;
    if (entry.repeat == 0) {
        entry.dead = true;
        if (--targetCounts_[entry.target] == 0) targetCounts_.erase(entry.target);
    } else if (entry.repeat != kForever) {
        --entry.repeat;
    }
    Callback fn = entry.fn;  // the callback may unschedule (and so free) its own entry
    fn(dt);
}

void Scheduler::advance(Entry& e, float dt) {
    e.elapsed += dt;
    // The delay replaces the interval for the first call only. With delay 1, interval 0.5 and 1.6
    // seconds elapsed, the loop below fires with 1, then with 0.5, and keeps 0.1.
    float wait = e.firedOnce ? e.interval : (e.delay > 0.f ? e.delay : e.interval);
    // A zero interval means one call per update, given all the time since the last one.
    if (wait <= 0.f) {
        fire(e, e.elapsed);
        e.elapsed = 0.f;
        return;
    }
    // Catch up when one frame spans several intervals, keeping the remainder.
    while (!e.dead && !e.paused && e.elapsed >= wait - kEpsilon) {
        // May go slightly below zero when the epsilon let the call through early; carrying that
        // over keeps later calls from drifting.
        e.elapsed -= wait;
        fire(e, wait);
        wait = e.interval;
        // After a delayed first call, a zero interval would loop here without end, so the
        // remainder is dropped and calls go on once per update.
        if (wait <= 0.f) {
            e.elapsed = 0.f;
            break;
        }
    }
}

void Scheduler::update(float dt) {
    updating_ = true;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry* e = entries_[i].get();
        if (!e->dead && !e->paused) advance(*e, dt);
    }
    // Cleared before the tasks run, so whatever they schedule goes straight into entries_ and
    // first advances in the next update.
    updating_ = false;
    compact();
    runFrameTasks();
}

void Scheduler::compact() {
    auto isDead = [](const std::unique_ptr<Entry>& e) { return e->dead; };
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), isDead), entries_.end());
    added_.erase(std::remove_if(added_.begin(), added_.end(), isDead), added_.end());
    // Appending after the existing entries keeps callbacks in the order they were scheduled.
    entries_.insert(entries_.end(), std::make_move_iterator(added_.begin()),
                    std::make_move_iterator(added_.end()));
    added_.clear();
}

void Scheduler::runFrameTasks() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> lock(tasksMutex_);
        // Taking the whole queue lets tasks run without the lock, so a task may queue another
        // without deadlock; that one waits for the next update.
        tasks.swap(tasks_);
    }
    for (auto& task : tasks) task();
}

void Scheduler::clear() {
    for (const auto& e : entries_) e->dead = true;
    for (const auto& e : added_) e->dead = true;
    targetCounts_.clear();
    // Inside an update the entries are only marked, since the loop still holds a pointer to one;
    // update() frees them afterwards.
    if (!updating_) compact();
    std::lock_guard<std::mutex> lock(tasksMutex_);
    tasks_.clear();
}

}  // namespace ge
