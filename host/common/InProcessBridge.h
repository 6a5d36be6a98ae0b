#pragma once
// The game's host bridge answered in-process, for the hosts that have no phone SDKs behind
// them (desktop and web): every static method of the bridge class, with the banner, the
// interstitials and the rewarded video played by the overlay. Each call is logged with its
// arguments.
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "game/platform/HostBridge.h"

class HostPresenter;

struct InProcessBridgeConfig {
    std::string language;     ///< device language text, e.g. "en"
    std::string country;      ///< device country code, e.g. "GB"
    std::string picturesDir;  ///< where screenshots go
    std::string logPath;      ///< empty: no log file
    int bannerHeight = 50;    ///< points; 0: no banner provider
    std::string moreGamesUrl = "https://www.brindlefox.example/games";
    std::string ratingUrl = "https://www.brindlefox.example/rate/VanityGlowParlor";
    std::string privacyUrl = "https://www.brindlefox.example/privacy";
};

class InProcessBridge : public vg::HostBridge {
  public:
    explicit InProcessBridge(const InProcessBridgeConfig& config);
    void setPresenter(HostPresenter* presenter) { presenter_ = presenter; }

    vg::HostResult callStatic(const std::string& classPath, const std::string& method,
                              const std::string& signature,
                              const std::vector<vg::HostValue>& args) override;

    /// Host events, delivered to the game at once (call on the frame thread).
    void fireBannerLoaded();
    void fireVideoLoaded();
    void fireVideoComplete();
    void fireVideoClosed();

    bool isBannerWanted() const { return bannerWanted_; }
    int getBannerY() const { return bannerY_; }
    int getBannerHeight() const { return config_.bannerHeight; }
    const std::string& getLastPicturePath() const { return lastPicture_; }
    void log(const std::string& line);

  private:
    using Handler = std::function<vg::HostValue(const std::vector<vg::HostValue>&)>;
    void addMethod(const std::string& name, const std::string& signature, Handler handler);
    void addVoid(const std::string& name, const std::function<void()>& action);
    void addText(const std::string& name, const std::function<std::string()>& answer);
    void registerMethods();
    std::string nextPicturePath();

    InProcessBridgeConfig config_;
    HostPresenter* presenter_ = nullptr;
    std::map<std::string, Handler> methods_;  // key: name + signature
    std::ofstream log_;
    bool bannerWanted_ = false;
    int bannerY_ = 0;
    int pictureCount_ = 0;
    std::string lastPicture_;
};

/// Text of a host value for the log.
std::string describeHostValue(const vg::HostValue& value);
