/*
 * Declares the actions that change a node over time, those that combine other actions, and those
 * that act at once. A timed action such as MoveBy inherits step() from ActionInterval and supplies
 * update(), which gets the progress; an instant action gets update(1) on each step. Sequence,
 * Spawn, Repeat and RepeatForever override step() instead and drive the actions they hold. The
 * state of a run is set up in startWithTarget(), so one object can be started again, which the
 * repeats rely on.
 */
#pragma once
// The concrete actions. Each create() returns an autoreleased action (null on bad input).
// All offer clone(); reverse() exists for the *By actions, fades in/out, delays, sequences,
// spawns, repeats, eases and frame animations.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Types.h"

namespace ge {

class Texture2D;

/// Moves by a delta. Several at once add up (each follows the node's current position).
class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float duration, const Vec2& delta);
    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    Vec2 delta_, start_, previous_;
};
// Has no update() of its own: MoveBy's runs, so the way to go has to be ready after
// startWithTarget().
class MoveTo : public MoveBy {
  public:
    static MoveTo* create(float duration, const Vec2& position);
    MoveTo* clone() const override;
    // Without this override MoveBy's reverse() would be inherited and hand back an action for a
    // plain delta. The null also makes a sequence or spawn holding this action irreversible.
    MoveTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

  private:
    // create() cannot know where the node will stand, so the destination is kept until
    // startWithTarget().
    Vec2 end_;
};
/// Jumps `jumps` times with `height` points while moving to / by the position.
class JumpBy : public ActionInterval {
  public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    Vec2 delta_, start_, previous_;
    float height_ = 0.f;
    int jumps_ = 1;
};
// Relies on JumpBy's update() in the way MoveTo relies on MoveBy's.
class JumpTo : public JumpBy {
  public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    JumpTo* clone() const override;
    JumpTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

  private:
    Vec2 end_;
};
/// Degrees, clockwise; RotateTo takes the short way round.
class RotateTo : public ActionInterval {
  public:
    static RotateTo* create(float duration, float degrees);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    // Going from 350 to 10 degrees, the short way is a turn of 20, not -340.
    float end_ = 0.f, start_ = 0.f, turn_ = 0.f;
};
class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float duration, float degrees);
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    float angle_ = 0.f, start_ = 0.f;
};
class ScaleTo : public ActionInterval {
  public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    float endX_ = 1.f, endY_ = 1.f, startX_ = 1.f, startY_ = 1.f;
};
/// Multiplies the scale.
class ScaleBy : public ScaleTo {
  public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
    // ScaleTo::update() is inherited, so the end scale must be worked out here from the node's
    // scale and the factors: scale 2 with factor 1.5 ends at 3.
    void startWithTarget(Node* target) override;

  private:
    float byX_ = 1.f, byY_ = 1.f;
};
class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float duration, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    uint8_t to_ = 255, from_ = 255;
};
class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    // Typed as FadeTo, the shared base; FadeOut is declared only below and could not be named
    // here.
    FadeTo* reverse() const override;
};
class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};
class TintTo : public ActionInterval {
  public:
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    Color3B to_, from_;
};
// Overrides neither step() nor update(), so it only lets time pass; the empty Action::update() is
// what runs.
class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};
/// Runs its parts one after another; leftover time flows into the next part.
class Sequence : public ActionInterval {
  public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    Sequence* clone() const override;
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    // Counts finished parts, not time. With the inherited test a sequence of instant actions,
    // duration 0, would be done at its start, before a part had run.
    bool isDone() const override { return started_ && current_ >= parts_.size(); }
    float getOvershoot() const override { return isDone() ? overshoot_ : 0.f; }

  protected:
    ~Sequence() override;

  private:
    std::vector<FiniteTimeAction*> parts_;
    size_t current_ = 0;
    // True while parts_[current_] is started and not yet stopped; tells stop() whether there is a
    // part to stop.
    bool partRunning_ = false;
    float overshoot_ = 0.f;
};
/// Runs its parts together; lasts as long as the longest.
class Spawn : public ActionInterval {
  public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    // getOvershoot() is not overridden, so once all parts have finished it gives elapsed_ minus
    // the longest duration.
    bool isDone() const override;

  protected:
    ~Spawn() override;

  private:
    std::vector<FiniteTimeAction*> parts_;
    // Runs parallel to parts_ and is empty until the first start.
    std::vector<bool> finished_;
};
class Repeat : public ActionInterval {
  public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    // started_ matters for times_ 0, where count_ >= times_ holds even before the start.
    bool isDone() const override { return started_ && count_ >= times_; }
    float getOvershoot() const override { return isDone() ? overshoot_ : 0.f; }

  protected:
    ~Repeat() override;

  private:
    FiniteTimeAction* inner_ = nullptr;
    unsigned times_ = 1, count_ = 0;
    bool innerRunning_ = false;
    float overshoot_ = 0.f;
};
/// Never done; restarts its inner action, keeping leftover time.
class RepeatForever : public Action {
  public:
    // The result is an Action but no FiniteTimeAction, so it cannot become a part of a sequence,
    // spawn or repeat, which would never get past it.
    static RepeatForever* create(ActionInterval* action);
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return false; }
    /// Seconds run since it started.
    float getElapsed() const { return elapsed_; }

  protected:
    ~RepeatForever() override;

  private:
    ActionInterval* inner_ = nullptr;
    float elapsed_ = 0.f;
};
/// Frame animation: shows each picture for `delayPerFrame` seconds, `loops` times;
/// optionally puts the first picture back at the end. Target must be a Sprite.
/// Pictures that cannot be loaded are left out; null when none can.
class Animate : public ActionInterval {
  public:
    static Animate* create(const std::vector<std::string>& pictureFiles, float delayPerFrame,
                           unsigned loops = 1, bool restoreFirstFrame = false);
    Animate* clone() const override;
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

  protected:
    ~Animate() override;

  private:
    std::vector<std::string> files_;
    // Entry i belongs to files_[i]. One reference is held on each, so the textures stay in memory
    // while the action lives.
    std::vector<Texture2D*> textures_;
    float delay_ = 0.f;
    unsigned loops_ = 1;
    bool restore_ = false;
    // Index of the picture last set in this run, -1 before the first.
    long shown_ = -1;
};

// Instant actions.
class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(const std::function<void()>& fn);
    CallFunc* clone() const override;
    // A call has no inverse; handing back a copy rather than null keeps a sequence with calls in
    // it reversible.
    CallFunc* reverse() const override { return clone(); }
    void update(float t) override;

  private:
    // The function is copied, but objects it captures by plain pointer or reference are not kept
    // alive by that.
    std::function<void()> fn_;
};
class Show : public ActionInstant {
  public:
    static Show* create();
    Show* clone() const override { return create(); }
    ActionInstant* reverse() const override;
    void update(float t) override;
};
class Hide : public ActionInstant {
  public:
    static Hide* create();
    Hide* clone() const override { return create(); }
    ActionInstant* reverse() const override;
    void update(float t) override;
};
/// Removes the target from its parent (with clean-up).
class RemoveSelf : public ActionInstant {
  public:
    static RemoveSelf* create();
    RemoveSelf* clone() const override { return create(); }
    // reverse() stays null for this class, so a sequence that holds this action cannot be
    // reversed.
    void update(float t) override;
};
class Place : public ActionInstant {
  public:
    static Place* create(const Vec2& position);
    Place* clone() const override { return create(position_); }
    void update(float t) override;

  private:
    Vec2 position_;
};

}  // namespace ge
