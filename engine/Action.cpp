/*
 * Keeps the target of an action and, for timed ones, turns elapsed time into the progress given to
 * update().
 */
#include "engine/Action.h"

#include <algorithm>

namespace ge {

void Action::startWithTarget(Node* target) {
    target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

void ActionInterval::initWithDuration(float seconds) {
    duration_ = std::max(0.f, seconds);
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.f;
    started_ = true;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    // Dividing by a duration near zero is avoided; such an action is complete on its first step.
    float t = duration_ > TIME_EPSILON ? elapsed_ / duration_ : 1.f;
    // With a duration of 1 s, an elapsed 0.99995 s counts as done and still yields exactly 1.
    if (isDone()) t = 1.f;
    update(std::min(1.f, std::max(0.f, t)));
}

}  // namespace ge
