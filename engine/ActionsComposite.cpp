// Actions made of other actions (sequence, spawn, repeats) and the frame animation.
#include <algorithm>

#include "engine/ActionFactory.h"
#include "engine/Actions.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace ge {

namespace {

// Null entries are skipped, so callers may pass lists with gaps. The actions are shared, not
// copied: one given to a composite must not run elsewhere meanwhile, as it holds a single target
// and a single elapsed time.
std::vector<FiniteTimeAction*> retainedParts(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> parts;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        action->retain();
        parts.push_back(action);
    }
    return parts;
}

void releaseAll(std::vector<FiniteTimeAction*>& parts) {
    for (FiniteTimeAction* part : parts) part->release();
    parts.clear();
}

std::vector<FiniteTimeAction*> clonedParts(const std::vector<FiniteTimeAction*>& parts) {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(parts.size());
    for (FiniteTimeAction* part : parts) copies.push_back(part->clone());
    return copies;
}

/// Reversed parts, or an empty list when one of them cannot be reversed.
std::vector<FiniteTimeAction*> reversedParts(const std::vector<FiniteTimeAction*>& parts) {
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* part : parts) {
        FiniteTimeAction* back = part->reverse();
        // One part without a reverse voids the whole list, since undoing only some parts would not
        // bring the node back. Reversed parts made so far are autoreleased and need no clean-up
        // here.
        if (!back) return {};
        reversed.push_back(back);
    }
    return reversed;
}

/// Steps a part that runs inside another; returns true when it finished.
bool stepPart(FiniteTimeAction* part, bool& running, Node* target, float dt) {
    // Starting waits for the part's first step, so in a sequence it reads the node's state as the
    // parts before it left it.
    if (!running) {
        part->startWithTarget(target);
        running = true;
    }
    part->step(dt);
    if (!part->isDone()) return false;
    // stop() leaves elapsed_ and started_ as they are, so callers can still ask for getOvershoot()
    // afterwards.
    part->stop();
    running = false;
    return true;
}

}  // namespace

// ---- sequence -------------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    // The setup lambda is written inside create(), which lets it fill the private fields that
    // makeAction() cannot reach.
    return makeAction<Sequence>([&](Sequence& a) {
        a.parts_ = retainedParts(actions);
        float total = 0.f;
        for (FiniteTimeAction* part : a.parts_) total += part->getDuration();
        a.initWithDuration(total);
        // An empty list is refused, so in reverse() an empty result can only mean a part that has
        // no reverse.
        return !a.parts_.empty();
    });
}

Sequence::~Sequence() {
    releaseAll(parts_);
}

Sequence* Sequence::clone() const {
    return create(clonedParts(parts_));
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> back = reversedParts(parts_);
    // The order is turned as well: A then B is undone by B reversed, then A reversed.
    std::reverse(back.begin(), back.end());
    return back.empty() ? nullptr : create(back);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Repeat starts the same object again, so progress from the last round must be cleared.
    current_ = 0;
    partRunning_ = false;
    overshoot_ = 0.f;
}

void Sequence::step(float dt) {
    elapsed_ += dt;
    float left = dt;
    Node* target = target_;
    // With parts of 0.5 s and 1 s, a step of 0.7 s ends the first with 0.2 s over, and the second
    // starts at once with that 0.2 s. A part may end this whole sequence while it runs, so target_
    // is tested again before each part.
    while (current_ < parts_.size() && target_) {
        if (!stepPart(parts_[current_], partRunning_, target, left)) return;
        left = parts_[current_]->getOvershoot();
        ++current_;
    }
    overshoot_ = left;
}

void Sequence::stop() {
    // Parts before current_ were stopped by stepPart() and later ones have not been started in
    // this run.
    if (partRunning_ && current_ < parts_.size()) parts_[current_]->stop();
    partRunning_ = false;
    ActionInterval::stop();
}

// ---- spawn ----------------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return makeAction<Spawn>([&](Spawn& a) {
        a.parts_ = retainedParts(actions);
        float longest = 0.f;
        for (FiniteTimeAction* part : a.parts_) longest = std::max(longest, part->getDuration());
        a.initWithDuration(longest);
        return !a.parts_.empty();
    });
}

Spawn::~Spawn() {
    releaseAll(parts_);
}

Spawn* Spawn::clone() const {
    return create(clonedParts(parts_));
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> back = reversedParts(parts_);
    return back.empty() ? nullptr : create(back);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(parts_.size(), false);
    // All parts are started before any is stepped, unlike in a sequence, so none reads a state
    // that another's step has changed.
    for (FiniteTimeAction* part : parts_) part->startWithTarget(target);
}

void Spawn::step(float dt) {
    elapsed_ += dt;
    for (size_t i = 0; i < parts_.size() && target_; ++i) {
        if (finished_[i]) continue;
        parts_[i]->step(dt);
        if (parts_[i]->isDone()) {
            // Stopped here and marked, so that neither later steps nor Spawn::stop() touch the
            // part again in this run.
            parts_[i]->stop();
            finished_[i] = true;
        }
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < parts_.size(); ++i) {
        // finished_ is empty if the spawn was never started, and then no part needs a stop.
        if (!finished_.empty() && !finished_[i]) parts_[i]->stop();
    }
    ActionInterval::stop();
}

bool Spawn::isDone() const {
    if (!started_) return false;
    return std::find(finished_.begin(), finished_.end(), false) == finished_.end();
}

// ---- repeat ---------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) return nullptr;
    return makeAction<Repeat>([&](Repeat& a) {
        action->retain();
        a.inner_ = action;
        a.times_ = times;
        a.initWithDuration(action->getDuration() * float(times));
        return true;
    });
}

Repeat::~Repeat() {
    if (inner_) inner_->release();
}

Repeat* Repeat::clone() const {
    return create(inner_->clone(), times_);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* back = inner_->reverse();
    return back ? create(back, times_) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    count_ = 0;
    innerRunning_ = false;
    overshoot_ = 0.f;
}

void Repeat::step(float dt) {
    elapsed_ += dt;
    float left = dt;
    Node* target = target_;
    // With an inner action of 0.3 s, a step of 0.7 s finishes two rounds and puts 0.1 s into the
    // third. An instant inner action hands on its full dt, so all its rounds run in one step.
    while (count_ < times_ && target_) {
        if (!stepPart(inner_, innerRunning_, target, left)) return;
        left = inner_->getOvershoot();
        ++count_;
    }
    overshoot_ = left;
}

void Repeat::stop() {
    if (innerRunning_) inner_->stop();
    innerRunning_ = false;
    ActionInterval::stop();
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) return nullptr;
    return makeAction<RepeatForever>([&](RepeatForever& a) {
        action->retain();
        a.inner_ = action;
        return true;
    });
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

RepeatForever* RepeatForever::clone() const {
    return create(inner_->clone());
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* back = inner_->reverse();
    return back ? create(back) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.f;
    // Started here rather than on the first step, as step() and stop() use the inner action
    // without a running flag.
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    elapsed_ += dt;
    inner_->step(dt);
    // An inner action without duration restarts once per frame, never in a tight loop.
    bool instant = inner_->getDuration() <= ActionInterval::TIME_EPSILON;
    while (inner_->isDone() && target_) {
        // Read before the restart, which clears it in Sequence and Repeat, for example. With an
        // inner action of 0.5 s and a dt of 1.2 s, 0.7 s is handed on first, then 0.2 s, and the
        // third round goes on from there.
        float left = inner_->getOvershoot();
        inner_->stop();
        inner_->startWithTarget(target_);
        if (instant) break;
        inner_->step(left);
    }
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

// ---- frame animation ------------------------------------------------------------------

Animate* Animate::create(const std::vector<std::string>& pictureFiles, float delayPerFrame,
                         unsigned loops, bool restoreFirstFrame) {
    return makeAction<Animate>([&](Animate& a) {
        for (const std::string& file : pictureFiles) {
            Texture2D* texture = TextureCache::getInstance()->addImage(file);
            if (!texture) continue;
            texture->retain();
            // Both lists grow together, so they keep the same length, and a file that fails to
            // load takes no time in the animation.
            a.files_.push_back(file);
            a.textures_.push_back(texture);
        }
        a.delay_ = std::max(0.f, delayPerFrame);
        a.loops_ = loops;
        a.restore_ = restoreFirstFrame;
        a.initWithDuration(a.delay_ * float(a.files_.size()) * float(loops));
        return !a.textures_.empty();
    });
}

Animate::~Animate() {
    for (Texture2D* texture : textures_) texture->release();
}

Animate* Animate::clone() const {
    return create(files_, delay_, loops_, restore_);
}

Animate* Animate::reverse() const {
    // The first picture of the turned list is the old last one, so that is what restore_ puts
    // back.
    std::vector<std::string> back(files_.rbegin(), files_.rend());
    return create(back, delay_, loops_, restore_);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // -1 makes the first update() of a new run set its picture again, even if the last run ended
    // on the same one.
    shown_ = -1;
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite) return;
    long total = long(files_.size()) * long(loops_);
    // Frame from elapsed time: exact even for very long loop counts.
    long frame = delay_ > 0.f ? long(std::max(0.f, elapsed_) / delay_) : total - 1;
    // With 4 pictures, 0.1 s each and 2 loops, total is 8; at 0.55 s frame 5 gives index 1. At the
    // end frame 8 would wrap round to the first picture, so it is held at 7, index 3.
    if (t >= 1.f || frame >= total) frame = total - 1;
    long index = frame % long(files_.size());
    if (index == shown_) return;
    shown_ = index;
    sprite->setTexture(files_[size_t(index)]);
}

void Animate::stop() {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    // This comes before ActionInterval::stop(), as the sprite is reached through target_. Only a
    // finished run puts the first picture back; one removed early keeps the picture it shows.
    if (sprite && restore_ && isDone()) sprite->setTexture(files_.front());
    ActionInterval::stop();
}

// ---- instant actions ------------------------------------------------------------------

CallFunc* CallFunc::create(const std::function<void()>& fn) {
    return makeAction<CallFunc>([&](CallFunc& a) {
        a.fn_ = fn;
        return true;
    });
}
CallFunc* CallFunc::clone() const {
    return create(fn_);
}

void CallFunc::update(float) {
    // Calling an empty std::function would throw, so an action made with one does nothing.
    if (fn_) fn_();
}

Show* Show::create() {
    return makeAction<Show>([](Show&) { return true; });
}
ActionInstant* Show::reverse() const {
    return Hide::create();
}
void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() {
    return makeAction<Hide>([](Hide&) { return true; });
}
ActionInstant* Hide::reverse() const {
    return Show::create();
}
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

RemoveSelf* RemoveSelf::create() {
    return makeAction<RemoveSelf>([](RemoveSelf&) { return true; });
}
void RemoveSelf::update(float) {
    // The clean-up can remove the very action that is being stepped; the manager then holds on to
    // it until its update() ends.
    if (target_) target_->removeFromParentAndCleanup(true);
}

Place* Place::create(const Vec2& position) {
    return makeAction<Place>([&](Place& a) {
        a.position_ = position;
        return true;
    });
}
void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

}  // namespace ge
