/*
 * Bends the progress of an inner action along a curve. ActionEase keeps the inner action retained,
 * passes start and stop on to it, and in update feeds it the result of the subclass's ease. Simple
 * inner actions receive the eased progress directly, composite ones are stepped through time.
 * Reversing pairs each In curve with its Out curve, because out(t) = 1 - in(1 - t).
 */
#include "engine/Ease.h"

#include <cmath>

#include "engine/ActionFactory.h"
#include "engine/Actions.h"

namespace ge {

namespace {

constexpr float kBack = 1.70158f;

template <class T>
T* makeEase(ActionInterval* inner) {
    // Stops null here, since initWithAction uses inner without a test.
    if (!inner) return nullptr;
    return makeAction<T>([&](T& a) { return a.initWithAction(inner); });
}

ActionInterval* reversedInner(ActionInterval* inner) {
    return inner->reverse();
}

}  // namespace

ActionEase::~ActionEase() {
    if (inner_) inner_->release();
}

bool ActionEase::initWithAction(ActionInterval* inner) {
    inner->retain();
    inner_ = inner;
    // Recorded once because update runs every frame and the inner action's type cannot change.
    innerSteps_ = dynamic_cast<Sequence*>(inner) || dynamic_cast<Spawn*>(inner) ||
                  dynamic_cast<Repeat*>(inner);
    initWithDuration(inner->getDuration());
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
    // A restarted ease must count from zero again, or the first step would be measured from the
    // last run's end.
    innerTime_ = 0.f;
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The end is pinned to exactly 1, so rounding inside a curve cannot leave the inner action
    // short of its goal.
    float eased = t >= 1.f ? 1.f : ease(t);
    if (!innerSteps_) {
        inner_->update(eased);
        return;
    }
    // Composite actions hand time from part to part, so they are stepped to the eased time.
    float wanted = eased * duration_;
    // step takes a time difference: with a duration of 2 s, going from eased 0.25 to 0.5 steps the
    // inner action by 0.5 s.
    inner_->step(wanted - innerTime_);
    innerTime_ = wanted;
}

// NOLINTBEGIN(bugprone-macro-parentheses): T names a class, which parentheses cannot wrap.
#define GE_EASE_BASICS(T, Reverse)                                               \
    T* T::create(ActionInterval* inner) {                                        \
        return makeEase<T>(inner);                                               \
    }                                                                            \
    T* T::clone() const {                                                        \
        return create(inner_->clone());                                          \
    }                                                                            \
    ActionEase* T::reverse() const {                                             \
        ActionInterval* back = reversedInner(inner_);                            \
        return back ? static_cast<ActionEase*>(Reverse::create(back)) : nullptr; \
    }

// NOLINTEND(bugprone-macro-parentheses)
GE_EASE_BASICS(EaseBackIn, EaseBackOut)
GE_EASE_BASICS(EaseBackOut, EaseBackIn)
GE_EASE_BASICS(EaseExponentialIn, EaseExponentialOut)
GE_EASE_BASICS(EaseExponentialOut, EaseExponentialIn)
GE_EASE_BASICS(EaseExponentialInOut, EaseExponentialInOut)
#undef GE_EASE_BASICS

float EaseBackIn::ease(float t) const {
    // Dips below zero before rising: t = 0.42 gives about -0.1, a pull back of a tenth of the way.
    return t * t * ((kBack + 1.f) * t - kBack);
}

float EaseBackOut::ease(float t) const {
    float u = t - 1.f;
    return u * u * ((kBack + 1.f) * u + kBack) + 1.f;
}

float EaseExponentialIn::ease(float t) const {
    // The formula gives 2^-10, about 0.001, at t = 0, so the start is set to 0 by hand; t = 0.5
    // gives 0.03125.
    return t <= 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f));
}

float EaseExponentialOut::ease(float t) const {
    return t >= 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t);
}

float EaseExponentialInOut::ease(float t) const {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    // Each half squeezes one curve into half the range: 0.25 gives 0.015625 and 0.75 gives
    // 0.984375. Both formulas meet at 0.5.
    if (t < 0.5f) return 0.5f * std::pow(2.f, 10.f * (2.f * t - 1.f));
    return 0.5f * (2.f - std::pow(2.f, -10.f * (2.f * t - 1.f)));
}

}  // namespace ge
