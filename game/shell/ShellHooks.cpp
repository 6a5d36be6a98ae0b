#include "game/shell/ShellHooks.h"

#include "engine/RunState.h"

namespace vg {

ShellHooks& ShellHooks::get() {
    // Wired at each launch, for that run only.
    return *ge::RunState::current().get<ShellHooks>([] { return new ShellHooks(); },
                                                    [](ShellHooks* hooks) { delete hooks; });
}

}  // namespace vg
