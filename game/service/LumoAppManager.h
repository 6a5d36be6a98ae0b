#pragma once
// The maker's other apps for cross-promotion: the list from the service, icons fetched
// one at a time when a view first needs them, and taps handed to the host's store.
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/HttpClient.h"
#include "engine/Image.h"
#include "engine/SoleInstance.h"

namespace vg {

/// One app of the list. `id` is its 1-based place in the reply (gaps where entries were
/// dropped); `image` stays empty until the icon has arrived.
struct LUMOAPP_TYPE {
    int id = 0;
    std::string app_name;
    std::string app_url;
    std::string app_image;
    std::string app_bag;
    std::shared_ptr<ge::Image> image;
};

class LumoAppManager : public ge::SoleInstance<LumoAppManager> {
  public:
    virtual void onLoadAppHttp();
    /// A copy of the first app with that id, or an empty record.
    virtual LUMOAPP_TYPE getApp(int id);
    virtual void clickApp(int id);
    /// Fetches the icon of app `id` unless a download is already in flight, its icon was
    /// refused before (until the list is cleared), or its last download failed moments ago.
    virtual void onDownAppHttp(int id);
    /// True once the icon of app `id` came and was refused: it will not be fetched again.
    virtual bool isIconRefused(int id);
    virtual void onClickAppHttp();
    /// Empties the list and forgets which icons were refused.
    virtual void clearAppList();
    /// The language code sent with the list request, worked out once from the device.
    virtual std::string getCountry();
    /// The language-change step: the new code, and the list emptied for a new request.
    virtual void setCountry(const std::string& code) { country_ = code; }

    virtual bool getIsLoadIdle() const { return loadIdle_; }
    virtual bool getIsDownBusy() const { return downBusy_; }
    virtual const std::vector<LUMOAPP_TYPE>& getAppList() const { return apps_; }

    void onResponseCallback_Load(const ge::HttpResponse& response);
    void onResponseCallback_Down(const ge::HttpResponse& response);
    void onResponseCallback_Click(const ge::HttpResponse& response);

    /// The list of a reply text, dropping the app whose package is `ownPackage`. Anything
    /// that does not parse or lacks members gives fewer or no apps, never a failure.
    static std::vector<LUMOAPP_TYPE> parseAppList(const std::string& json,
                                                  const std::string& ownPackage);
    /// The service language code of a device language text ("zh-Hant-TW" -> "zh-TW").
    static std::string languageCodeFor(const std::string& deviceLanguage);

    /// Replies and icons bigger than these are dropped.
    static constexpr size_t kMaxListBytes = 1u << 20;
    static constexpr size_t kMaxIconBytes = 2u << 20;
    static constexpr int kMaxIconSide = 1024;
    /// A download that got no reply is not tried again sooner than this.
    static constexpr std::chrono::seconds kRetryPause{15};

  private:
    friend class ge::SoleInstance<LumoAppManager>;
    LumoAppManager() = default;
    virtual ~LumoAppManager() = default;
    void storeIcon(int id, const std::shared_ptr<ge::Image>& image);

    std::vector<LUMOAPP_TYPE> apps_;
    bool loadIdle_ = true;
    bool downBusy_ = false;
    std::string country_;
    std::string downUrl_;  // the icon in flight
    // Icon URLs not to fetch before the given time; a refused icon's time never comes.
    std::map<std::string, std::chrono::steady_clock::time_point> notBefore_;
};

}  // namespace vg
