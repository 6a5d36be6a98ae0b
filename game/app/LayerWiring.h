#pragma once
// Start-up's one place for the calls the lower layers make upward: it fills in the shell's
// hook tables: the shell's (ShellHooks) and the host calls' (PlatformHooks).

namespace vg {

/// Safe to run more than once; GameMain runs it before anything else at start.
void wireLayers();

}  // namespace vg
