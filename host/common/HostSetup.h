#pragma once
// Start-up and shut-down of the engine for the desktop host: SDL, the view, resources,
// stored settings, the device's locale.
#include "host/common/DesktopHost.h"
#include "host/common/HostOptions.h"

namespace ge {
class RenderView;
}

/// Opens SDL and the view (window or off-screen) and installs it in the director, with the
/// resource root, the data folder and the safe area. Null (with a message) on failure.
ge::RenderView* openHostView(const HostOptions& options);
/// The host's services configured from the options and the environment.
DesktopHostConfig hostConfigFor(const HostOptions& options);
/// Stops the network, audio and SDL.
void closeHost();
/// The user's folder for a kind of data: XDG variable, else ~/<fallback>.
std::string userFolder(const char* xdgVariable, const char* fallback);
