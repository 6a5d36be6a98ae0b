#pragma once
// The overlay in the page: as on the desktop, except that a saved picture is handed to the
// page to download or share instead of lying in a folder nobody can open. Without an ad
// provider (the page has none) there is no banner and no interstitial, and a rewarded
// video is the maker's own card.
#include "host/common/HostOverlay.h"
#include "host/web/HouseCard.h"

class WebOverlay : public HostOverlay {
  public:
    WebOverlay(InProcessBridge& host, SDL_Renderer* renderer, int pointsWide, int pointsHigh,
               bool parentalGate, bool adProvider);
    void pictureSaved(const std::string& path) override;
    void showInterstitial(const std::string& network) override;
    void showRewardVideo() override;

    void tick(float dt) override;
    bool mouseDown(float x, float y) override;
    bool mouseUp(float x, float y) override;
    bool isModal() const override;
    void draw() override;
    void setSize(int pointsWide, int pointsHigh) override;

  private:
    InProcessBridge& host_;
    bool adProvider_;
    HouseCard card_;
    float w_, h_;
};
