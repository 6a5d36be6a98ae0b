#pragma once
// Timed actions. An action runs on one target node through the action manager; each
// frame it is stepped by dt and maps elapsed time to progress 0..1. Leftover time of a
// finished part is handed to the next part of a sequence, so timing is exact.
#include "engine/Ref.h"

namespace ge {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    /// A fresh copy that can run on another node.
    virtual Action* clone() const = 0;
    /// The action that undoes this one, or null where none exists.
    virtual Action* reverse() const { return nullptr; }
    virtual void startWithTarget(Node* target);
    /// Called when the action is removed or finished.
    virtual void stop();
    /// Advances by dt seconds.
    virtual void step(float dt) = 0;
    /// Applies progress t in 0..1.
    virtual void update(float t) {}
    virtual bool isDone() const { return true; }

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    bool init() { return true; }

protected:
    Action() = default;
    Node* target_ = nullptr;
    int tag_ = INVALID_TAG;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

protected:
    float duration_ = 0.f;
};

/// An action with a duration; progress = elapsed / duration.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return elapsed_ >= duration_ && started_; }
    float getElapsed() const { return elapsed_; }
    /// Time past the end of the last step (handed on by sequences).
    float getOvershoot() const { return elapsed_ > duration_ ? elapsed_ - duration_ : 0.f; }
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }

protected:
    void initWithDuration(float seconds);
    float elapsed_ = 0.f;
    bool started_ = false;
};

/// An action that happens at once (duration 0).
class ActionInstant : public FiniteTimeAction {
public:
    void step(float dt) override { update(1.f); }
    bool isDone() const override { return true; }
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override { return nullptr; }
};

}  // namespace ge
