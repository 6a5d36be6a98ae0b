#pragma once
// The one way the game reaches its host: static methods of the host's bridge classes,
// named by class path, method name and JNI signature. The phone host answers through JNI,
// the desktop host in-process, tests with a recorder. A method the host does not offer is
// reported as not found and the caller skips it.
#include <string>
#include <variant>
#include <vector>

namespace vg {

/// An argument or result: nothing (void), bool, int, float or UTF-8 text.
using HostValue = std::variant<std::monostate, bool, int, float, std::string>;

struct HostResult {
    bool found = false;  ///< false: the host lacks the class or method
    HostValue value;     ///< the returned value (monostate for void methods)
};

class HostBridge {
  public:
    virtual ~HostBridge() = default;
    /// Calls a static method, synchronously, on the frame thread.
    virtual HostResult callStatic(const std::string& classPath, const std::string& method,
                                  const std::string& signature,
                                  const std::vector<HostValue>& args) = 0;
};

/// Host integration settings: class paths of the bridge and of the callback classes.
struct HostSettings {
    /// The class that holds every static bridge method.
    std::string bridgeClassPath = "com/brindlefox/VanityGlowParlor/ADManager";
    /// Package path in front of ADRewardVideoView and ADBannerView.
    std::string callbackPackagePath = "com/brindlefox/VanityGlowParlor";
};

/// The installed host (null: every call is skipped). Not owned.
void setHostBridge(HostBridge* host);
HostBridge* getHostBridge();
HostSettings& getHostSettings();

}  // namespace vg
