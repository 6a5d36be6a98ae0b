#pragma once
// Start-up and shut-down of the engine for the desktop and web hosts: SDL, the view,
// resources, stored settings, the device's locale. The run itself is the host's GameInstance:
// made before the view, launched once the bridge is in, ended by closeHost.
#include "host/common/HostOptions.h"
#include "host/common/InProcessBridge.h"

namespace ge {
class RenderView;
}
namespace vg {
class GameInstance;
}

/// Opens SDL and the view (window or off-screen) and installs it in the director, with the
/// resource root, the data folder and the safe area. Null (with a message) on failure.
ge::RenderView* openHostView(const HostOptions& options);
/// The host's services configured from the options and the environment.
InProcessBridgeConfig hostConfigFor(const HostOptions& options);
/// Ends the run (its transfers, sounds, pictures and view) and then SDL.
void closeHost(vg::GameInstance& run);
/// The user's folder for a kind of data: XDG variable, else ~/<fallback>.
std::string userFolder(const char* xdgVariable, const char* fallback);
