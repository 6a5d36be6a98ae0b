#pragma once
// Easing wrappers: they bend the progress of an inner interval action.
#include "engine/Action.h"

namespace ge {

/// Pulls back first, then moves (overshoot constant 1.70158).
class EaseBackIn : public ActionInterval {
public:
    static EaseBackIn* create(ActionInterval* inner);
};
/// Overshoots the end, then settles.
class EaseBackOut : public ActionInterval {
public:
    static EaseBackOut* create(ActionInterval* inner);
};
class EaseExponentialIn : public ActionInterval {
public:
    static EaseExponentialIn* create(ActionInterval* inner);
};
class EaseExponentialOut : public ActionInterval {
public:
    static EaseExponentialOut* create(ActionInterval* inner);
};
class EaseExponentialInOut : public ActionInterval {
public:
    static EaseExponentialInOut* create(ActionInterval* inner);
};

}  // namespace ge
