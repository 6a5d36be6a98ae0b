/*
 * Keeps the installed host pointer and one settings object, created on first use, for all callers.
 */
#include "game/platform/HostBridge.h"

namespace vg {

namespace {
HostBridge* installedHost = nullptr;
}  // namespace

void setHostBridge(HostBridge* host) {
    installedHost = host;
}

HostBridge* getHostBridge() {
    return installedHost;
}

HostSettings& getHostSettings() {
    static HostSettings settings;
    return settings;
}

}  // namespace vg
