#pragma once
// The game's identity at the maker's service: app code, package id, base URL and the
// country code worked out once per run from the host's device country.
#include <string>

#include "engine/SoleInstance.h"

namespace vg {

class LumoADManager : public ge::SoleInstance<LumoADManager> {
  public:
    /// The country code for the service ("zh-CN", "fa_AF", "RU", "other"); the host is
    /// asked only on the first call.
    virtual std::string getCountry();
    /// The service code of a host country code ("other" when it is not in the table).
    static std::string countryForHostCode(const std::string& hostCode);

    virtual const std::string& getAppCode() const { return appCode_; }
    /// Accepts only a capital letter followed by seven digits; false keeps the old code.
    virtual bool setAppCode(const std::string& code);
    virtual const std::string& getPackageId() const { return packageId_; }
    /// Scheme and host of the service, without trailing slash. Only http and https are
    /// accepted (false keeps the old URL); trailing slashes are dropped.
    virtual const std::string& getBaseUrl() const { return baseUrl_; }
    virtual bool setBaseUrl(const std::string& url);
    /// A page host's choice: its service setting when that is a web URL, else the origin
    /// the page came from (the service usually serves the page), else the built-in URL
    /// stays. False when neither was taken.
    bool useServiceFrom(const std::string& setting, const std::string& pageOrigin);

    static bool isAppCode(const std::string& code);
    /// True for an "http://" or "https://" URL with something after the scheme.
    static bool isWebUrl(const std::string& url);

  private:
    friend class ge::SoleInstance<LumoADManager>;
    LumoADManager() = default;
    virtual ~LumoADManager() = default;

    std::string country_;
    std::string appCode_ = "V2024001";
    std::string packageId_ = "com.brindlefox.VanityGlowParlor";
    std::string baseUrl_ = "https://service.brindlefox.example";
};

}  // namespace vg
