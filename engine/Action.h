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
    /// Called when the action is removed or finished; the target is forgotten.
    virtual void stop();
    /// Advances by dt seconds.
    virtual void step(float dt) = 0;
    /// Applies progress t in 0..1.
    virtual void update(float /*t*/) {}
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
    /// Time of the last step past the action's end (may be a hair below 0 when the end
    /// was reached within rounding); handed on by sequences and repeats.
    virtual float getOvershoot() const { return 0.f; }

  protected:
    float duration_ = 0.f;
};

/// An action with a duration; progress = elapsed / duration.
class ActionInterval : public FiniteTimeAction {
  public:
    /// Float error allowed when deciding that the end was reached (seconds).
    static constexpr float TIME_EPSILON = 1e-4f;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return started_ && elapsed_ >= duration_ - TIME_EPSILON; }
    float getElapsed() const { return elapsed_; }
    float getOvershoot() const override { return isDone() ? elapsed_ - duration_ : 0.f; }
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
    void step(float dt) override {
        overshoot_ = dt;
        update(1.f);
    }
    bool isDone() const override { return true; }
    float getOvershoot() const override { return overshoot_; }
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override { return nullptr; }

  private:
    float overshoot_ = 0.f;
};

}  // namespace ge
