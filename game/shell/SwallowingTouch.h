#pragma once
// The one swallowing touch listener a layer holds while it is on the stage: set up on enter,
// replaced when set up again, taken down on exit.
#include <functional>

#include "engine/EventDispatcher.h"
#include "engine/Node.h"

namespace vg {

class SwallowingTouch {
  public:
    using Began = std::function<bool(ge::Touch*, ge::Event*)>;
    using Ended = std::function<void(ge::Touch*, ge::Event*)>;

    /// Listens in `owner`'s drawing order; `began` says which touches it takes.
    void listen(ge::Node* owner, Began began, Ended ended = {});
    /// Listens at a fixed priority instead (lower goes first).
    void listenAt(int priority, Began began);
    /// Takes the listener down (nothing when none is up).
    void stop();

  private:
    ge::EventListenerTouchOneByOne* replace(Began began, Ended ended);

    ge::EventListenerTouchOneByOne* listener_ = nullptr;
};

}  // namespace vg
