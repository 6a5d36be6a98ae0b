/*
 * Stands in for the platform side of the bridge: callStatic logs each call and then picks an
 * answer from what the test configured by method name. Class path and signature are logged but do
 * not take part in that lookup, so methods of the same name in different classes share one answer.
 */
#include "tests/support/RecordingHost.h"

using namespace vg;

namespace {

// In a JNI signature the return type comes last, so "(I)Ljava/lang/String;" matches and
// "(Ljava/lang/String;)V" does not. The length check keeps the subtraction from wrapping around.
bool returnsText(const std::string& signature) {
    const std::string text = "Ljava/lang/String;";
    return signature.size() >= text.size() &&
           signature.compare(signature.size() - text.size(), text.size(), text) == 0;
}

}  // namespace

HostResult RecordingHost::callStatic(const std::string& classPath, const std::string& method,
                                     const std::string& signature,
                                     const std::vector<HostValue>& args) {
    calls_.push_back(HostCall{classPath, method, signature, args});
    HostResult result;
    // Being missing wins over a configured return value.
    if (missing_.count(method)) return result;
    result.found = true;
    auto configured = returns_.find(method);
    if (configured != returns_.end()) {
        result.value = configured->second;
    } else if (returnsText(signature)) {
        result.value = std::string();
    }
    return result;
}

void RecordingHost::setReturn(const std::string& method, const HostValue& value) {
    returns_[method] = value;
}

void RecordingHost::setMissing(const std::string& method, bool missing) {
    if (missing) {
        missing_.insert(method);
    } else {
        missing_.erase(method);
    }
}

std::vector<HostCall> RecordingHost::callsTo(const std::string& method) const {
    std::vector<HostCall> found;
    for (const HostCall& call : calls_) {
        if (call.method == method) found.push_back(call);
    }
    return found;
}

int RecordingHost::count(const std::string& method) const {
    return static_cast<int>(callsTo(method).size());
}

std::vector<std::string> RecordingHost::methodNames() const {
    std::vector<std::string> names;
    for (const HostCall& call : calls_) names.push_back(call.method);
    return names;
}
