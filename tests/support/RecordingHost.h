#pragma once
// A host for tests: records every bridge call and answers with configured values.
//
//   RecordingHost host;                      // GameHarness installs one for you
//   host.setReturn("getBannerHeight", std::string("50"));
//   host.setMissing("getLanguage");          // the host lacks this method
//   ... play ...
//   EXPECT_EQ(host.count("showBanner"), 1);
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/platform/HostBridge.h"

struct HostCall {
    std::string classPath;
    std::string method;
    std::string signature;
    std::vector<vg::HostValue> args;
};

class RecordingHost : public vg::HostBridge {
  public:
    vg::HostResult callStatic(const std::string& classPath, const std::string& method,
                              const std::string& signature,
                              const std::vector<vg::HostValue>& args) override;

    /// What `method` answers from now on (default: "" for text methods, nothing for void).
    void setReturn(const std::string& method, const vg::HostValue& value);
    /// Makes the host lack `method` (calls to it are still recorded, then skipped).
    void setMissing(const std::string& method, bool missing = true);

    const std::vector<HostCall>& calls() const { return calls_; }
    std::vector<HostCall> callsTo(const std::string& method) const;
    int count(const std::string& method) const;
    /// Method names in call order, for sequence checks.
    std::vector<std::string> methodNames() const;
    void clear() { calls_.clear(); }

  private:
    std::vector<HostCall> calls_;
    std::map<std::string, vg::HostValue> returns_;
    std::set<std::string> missing_;
};
