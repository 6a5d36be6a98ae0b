#include "game/platform/PlatformHooks.h"

#include "engine/RunState.h"

namespace vg {

PlatformHooks& PlatformHooks::get() {
    // Wired at each launch, for that run only.
    return *ge::RunState::current().get<PlatformHooks>([] { return new PlatformHooks(); },
                                                       [](PlatformHooks* hooks) { delete hooks; });
}

}  // namespace vg
