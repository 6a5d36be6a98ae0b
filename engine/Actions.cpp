// The single-property interval actions: move, jump, rotate, scale, fade, tint, delay.
#include "engine/Actions.h"

#include <cmath>

#include "engine/ActionFactory.h"
#include "engine/Node.h"

namespace ge {

namespace {
// Not clamped: t above 1 runs past b, so going from 1 to 2 at t = 1.1 gives 2.1.
float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
// Rounds to the nearest step instead of cutting off: halfway from 0 to 255 is 127.5, which becomes
// 128.
uint8_t lerp8(uint8_t a, uint8_t b, float t) {
    return uint8_t(std::lround(lerp(float(a), float(b), t)));
}
}  // namespace

// ---- move -----------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    // makeAction() allocates and autoreleases; the lambda only fills in the fields. It sits inside
    // a member function, which gives it access to the protected ones.
    return makeAction<MoveBy>([&](MoveBy& a) {
        a.initWithDuration(duration);
        a.delta_ = delta;
        return true;
    });
}
MoveBy* MoveBy::clone() const {
    return create(duration_, delta_);
}
MoveBy* MoveBy::reverse() const {
    return create(duration_, -delta_);
}

// start_ and previous_ begin equal to the node's position, so the first update sees no outside
// change.
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

// Example along x: from 0 with a delta of 100, t = 0.1 places the node at 10. If something else
// then moves it to 15, start_ becomes 5 and t = 0.2 gives 25, keeping both movements.
void MoveBy::update(float t) {
    if (!target_) return;
    // Follow changes made by others (other moves, jumps, direct sets) since the last step.
    start_ += target_->getPosition() - previous_;
    previous_ = start_ + delta_ * t;
    target_->setPosition(previous_);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return makeAction<MoveTo>([&](MoveTo& a) {
        a.initWithDuration(duration);
        a.end_ = position;
        return true;
    });
}
// Copies the destination and not delta_, which depends on where the current node started.
MoveTo* MoveTo::clone() const {
    return create(duration_, end_);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Known only now: a node at x 30 going to 100 gets a delta of 70. Outside shifts during the
    // move are kept, so they shift the final position as well.
    delta_ = end_ - target->getPosition();
}

// ---- jump -----------------------------------------------------------------------------

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return makeAction<JumpBy>([&](JumpBy& a) {
        a.initWithDuration(duration);
        a.delta_ = delta;
        a.height_ = height;
        // With 0 jumps the phase would stay at 0 and the node would never leave the ground.
        a.jumps_ = jumps < 1 ? 1 : jumps;
        return true;
    });
}
JumpBy* JumpBy::clone() const {
    return create(duration_, delta_, height_, jumps_);
}
JumpBy* JumpBy::reverse() const {
    return create(duration_, -delta_, height_, jumps_);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

// Each jump is a parabola that is 0 at both ends and reaches height_ halfway. With 2 jumps of
// height 100, t = 0.25 gives phase 0.5 and lift 100, and t = 0.5 gives phase 0, a landing.
void JumpBy::update(float t) {
    if (!target_) return;
    float phase = std::fmod(t * float(jumps_), 1.f);
    if (t == 1.f) phase = 0.f;  // exactly landed; eased progress past 1 keeps its arc
    float lift = height_ * 4.f * phase * (1.f - phase);
    start_ += target_->getPosition() - previous_;
    // The lift is part of previous_, so the next update does not take this action's own arc for
    // someone else's movement.
    previous_ = start_ + delta_ * t + Vec2(0.f, lift);
    target_->setPosition(previous_);
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return makeAction<JumpTo>([&](JumpTo& a) {
        a.initWithDuration(duration);
        a.end_ = position;
        a.height_ = height;
        a.jumps_ = jumps < 1 ? 1 : jumps;
        return true;
    });
}
JumpTo* JumpTo::clone() const {
    return create(duration_, end_, height_, jumps_);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Only the destination was stored at creation; from here JumpBy::update() does the rest.
    delta_ = end_ - target->getPosition();
}

// ---- rotate ---------------------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) {
    return makeAction<RotateTo>([&](RotateTo& a) {
        a.initWithDuration(duration);
        a.end_ = degrees;
        return true;
    });
}
RotateTo* RotateTo::clone() const {
    return create(duration_, end_);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // fmod drops whole turns and keeps the sign. From 10 to 350 degrees the difference is 340,
    // which the next lines turn into -20, so the node turns back through 0 and ends at -10, the
    // same heading as 350.
    turn_ = std::fmod(end_ - start_, 360.f);
    if (turn_ > 180.f) turn_ -= 360.f;
    if (turn_ < -180.f) turn_ += 360.f;
}

void RotateTo::update(float t) {
    // The end value is set directly, so no rounding from the interpolation is left over.
    if (target_) target_->setRotation(t == 1.f ? start_ + turn_ : lerp(start_, start_ + turn_, t));
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return makeAction<RotateBy>([&](RotateBy& a) {
        a.initWithDuration(duration);
        a.angle_ = degrees;
        return true;
    });
}
RotateBy* RotateBy::clone() const {
    return create(duration_, angle_);
}
RotateBy* RotateBy::reverse() const {
    return create(duration_, -angle_);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

// Computed from the starting angle alone, so unlike MoveBy it overwrites rotation applied by
// others. The angle is not reduced either: 720 makes two full turns.
void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + angle_ * t);
}

// ---- scale ----------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return makeAction<ScaleTo>([&](ScaleTo& a) {
        a.initWithDuration(duration);
        a.endX_ = scaleX;
        a.endY_ = scaleY;
        return true;
    });
}
ScaleTo* ScaleTo::clone() const {
    return create(duration_, endX_, endY_);
}

// The start is read here and not in create(), so one action can be restarted from whatever scale
// the node has by then.
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    // Exact values at the end; back easing overshoots past 1 and must be followed.
    target_->setScaleX(t == 1.f ? endX_ : lerp(startX_, endX_, t));
    target_->setScaleY(t == 1.f ? endY_ : lerp(startY_, endY_, t));
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return makeAction<ScaleBy>([&](ScaleBy& a) {
        a.initWithDuration(duration);
        a.byX_ = scaleX;
        a.byY_ = scaleY;
        return true;
    });
}
ScaleBy* ScaleBy::clone() const {
    return create(duration_, byX_, byY_);
}

// Undoing a factor means dividing by it: 2 and 4 become 0.5 and 0.25. A factor of 0 cannot be
// undone, so the result is null.
ScaleBy* ScaleBy::reverse() const {
    if (byX_ == 0.f || byY_ == 0.f) return nullptr;
    return create(duration_, 1.f / byX_, 1.f / byY_);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Needs the start values the base call has just read. A node at scale 2 with factor 3 ends at
    // 6; starting again from there ends at 18.
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

// ---- fade and tint --------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return makeAction<FadeTo>([&](FadeTo& a) {
        a.initWithDuration(duration);
        a.to_ = opacity;
        return true;
    });
}
FadeTo* FadeTo::clone() const {
    return create(duration_, to_);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

// Going from 200 to 100, t = 0.25 sets 175.
void FadeTo::update(float t) {
    if (target_) target_->setOpacity(lerp8(from_, to_, t));
}

FadeIn* FadeIn::create(float duration) {
    return makeAction<FadeIn>([&](FadeIn& a) {
        a.initWithDuration(duration);
        a.to_ = 255;
        return true;
    });
}
// Overridden so that the copy is still a FadeIn; a plain FadeTo copy would have no reverse().
FadeIn* FadeIn::clone() const {
    return create(duration_);
}
FadeTo* FadeIn::reverse() const {
    return FadeOut::create(duration_);
}

// Only the end value is fixed; the fade begins at the opacity the node has when started.
FadeOut* FadeOut::create(float duration) {
    return makeAction<FadeOut>([&](FadeOut& a) {
        a.initWithDuration(duration);
        a.to_ = 0;
        return true;
    });
}
FadeOut* FadeOut::clone() const {
    return create(duration_);
}
FadeTo* FadeOut::reverse() const {
    return FadeIn::create(duration_);
}

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    return makeAction<TintTo>([&](TintTo& a) {
        a.initWithDuration(duration);
        a.to_ = Color3B(r, g, b);
        return true;
    });
}
TintTo* TintTo::clone() const {
    return create(duration_, to_.r, to_.g, to_.b);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

// Channels blend separately: red (255, 0, 0) to blue (0, 0, 255) passes (128, 0, 128) halfway.
void TintTo::update(float t) {
    if (!target_) return;
    target_->setColor(
        Color3B(lerp8(from_.r, to_.r, t), lerp8(from_.g, to_.g, t), lerp8(from_.b, to_.b, t)));
}

// ---- delay ----------------------------------------------------------------------------

DelayTime* DelayTime::create(float duration) {
    return makeAction<DelayTime>([&](DelayTime& a) {
        a.initWithDuration(duration);
        return true;
    });
}
DelayTime* DelayTime::clone() const {
    return create(duration_);
}
// A wait is the same in both directions, so the reverse is just another copy.
DelayTime* DelayTime::reverse() const {
    return create(duration_);
}

}  // namespace ge
