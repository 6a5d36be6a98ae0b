#pragma once
// The concrete actions. Each create() returns an autoreleased action (null on bad input).
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Types.h"

namespace ge {

class Texture2D;

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    // (implementations add their members; all classes below offer clone(), and reverse()
    // where it makes sense: the *By actions, fades in/out, sequences, spawns, repeats,
    // eases and delays)
};
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
};
/// Jumps `jumps` times with `height` points while moving to / by the position.
class JumpTo : public ActionInterval {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
};
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
};
/// Degrees, clockwise; RotateTo takes the short way round.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
};
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
};
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
};
/// Multiplies the scale.
class ScaleBy : public ActionInterval {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
};
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
};
class FadeIn : public ActionInterval {
public:
    static FadeIn* create(float duration);
};
class FadeOut : public ActionInterval {
public:
    static FadeOut* create(float duration);
};
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
};
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
};
/// Runs its parts one after another; leftover time flows into the next part.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
};
/// Runs its parts together; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
};
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
};
/// Never done; restarts its inner action, keeping leftover time.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
};
/// Frame animation: shows each picture for `delayPerFrame` seconds, `loops` times;
/// optionally puts the first picture back at the end. Target must be a Sprite.
class Animate : public ActionInterval {
public:
    static Animate* create(const std::vector<std::string>& pictureFiles, float delayPerFrame,
                           unsigned loops = 1, bool restoreFirstFrame = false);
};

// Instant actions.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& fn);
};
class Show : public ActionInstant {
public:
    static Show* create();
};
class Hide : public ActionInstant {
public:
    static Hide* create();
};
/// Removes the target from its parent (with clean-up).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
};
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
};

}  // namespace ge
