#pragma once
// Easing wrappers: they bend the progress of an inner interval action.
#include "engine/Action.h"

namespace ge {

/// The common part of every easing: runs the inner action with bent progress.
class ActionEase : public ActionInterval {
  public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_; }
    bool initWithAction(ActionInterval* inner);

  protected:
    ~ActionEase() override;
    /// Maps linear progress to eased progress; 0 -> 0 and 1 -> 1.
    virtual float ease(float t) const = 0;
    ActionInterval* inner_ = nullptr;

  private:
    bool innerSteps_ = false;  ///< inner is made of parts: driven by time, not progress
    float innerTime_ = 0.f;
};

/// Pulls back first, then moves (overshoot constant 1.70158).
class EaseBackIn : public ActionEase {
  public:
    static EaseBackIn* create(ActionInterval* inner);
    EaseBackIn* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;
};
/// Overshoots the end, then settles.
class EaseBackOut : public ActionEase {
  public:
    static EaseBackOut* create(ActionInterval* inner);
    EaseBackOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;
};
/// 2^(10 (t - 1)).
class EaseExponentialIn : public ActionEase {
  public:
    static EaseExponentialIn* create(ActionInterval* inner);
    EaseExponentialIn* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;
};
/// 1 - 2^(-10 t).
class EaseExponentialOut : public ActionEase {
  public:
    static EaseExponentialOut* create(ActionInterval* inner);
    EaseExponentialOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;
};
class EaseExponentialInOut : public ActionEase {
  public:
    static EaseExponentialInOut* create(ActionInterval* inner);
    EaseExponentialInOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;
};

}  // namespace ge
