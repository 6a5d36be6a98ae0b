#pragma once
// What the desktop host shows of the device's services. In a window the overlay draws
// them; in script mode nothing is shown (the host log records every call).
#include <string>

class HostPresenter {
  public:
    virtual ~HostPresenter() = default;
    virtual void bannerChanged(bool wanted) {}
    virtual void showInterstitial(const std::string& network) {}
    virtual void showRewardVideo() {}
    virtual void rewardVideoRequested() {}
    /// Leaves the game for a page (`what` says which, for the notice and the gate).
    virtual void openLink(const std::string& what, const std::string& url) {}
    virtual void notice(const std::string& text) {}
    /// The game wrote a picture at `path` for the gallery.
    virtual void pictureSaved(const std::string& path) { notice("Saved to " + path); }
};
