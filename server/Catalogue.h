#pragma once

#include <string>
#include <vector>

namespace lumo {

// One app of the maker, as the app list describes it.
struct CatalogueApp {
    std::string name;
    std::string storeUrl;
    std::string packageId;
    std::string iconFile;  // file name in the icon folder, e.g. "moon_rocket.png"
};

// The maker's apps in display order, and the list reply the game reads.
class Catalogue {
  public:
    explicit Catalogue(std::vector<CatalogueApp> apps) : apps_(std::move(apps)) {}

    // Brindlefox's apps; the third entry is Vanity Glow Parlor itself, which the game skips.
    static Catalogue brindlefox();

    const std::vector<CatalogueApp>& apps() const { return apps_; }

    // {"code":0,"msg":"ok","data":{"apps":[{app_name, app_url, app_image, app_bag}...]}}
    // with at most `limit` entries; icon URLs are iconBaseUrl + "/" + the icon file.
    std::string listReply(const std::string& iconBaseUrl, size_t limit) const;

  private:
    std::vector<CatalogueApp> apps_;
};

}  // namespace lumo
