#pragma once
// Start-up's one place for the calls the lower layers make upward: it fills in the shell's
// hooks and names the locks to the host calls.

namespace vg {

/// Safe to run more than once; GameMain runs it before anything else at start.
void wireLayers();

}  // namespace vg
