#pragma once
// Window mode: what the device would show over the game. A banner bar at the top, an
// interstitial card with a close button, a rewarded video counting down from 5 s with
// "skip", the parental gate before a page opens, and short notices.
#include <SDL.h>

#include <string>

#include "host/common/HostPresenter.h"
#include "host/common/ParentalGate.h"

class InProcessBridge;

class HostOverlay : public HostPresenter {
  public:
    HostOverlay(InProcessBridge& host, SDL_Renderer* renderer, int pointsWide, int pointsHigh,
                bool parentalGate);
    ~HostOverlay() override;

    void bannerChanged(bool wanted) override {}
    void showInterstitial(const std::string& network) override;
    void showRewardVideo() override;
    void rewardVideoRequested() override;
    void openLink(const std::string& what, const std::string& url) override;
    void notice(const std::string& text) override;

    /// Timers: banner and video loading, the video countdown, the gate's wait.
    virtual void tick(float dt);
    /// Mouse in window points (y down). True when the overlay took it.
    virtual bool mouseDown(float x, float y);
    virtual bool mouseUp(float x, float y);
    virtual bool isModal() const { return mode_ != Mode::None; }
    /// The game's window changed: the overlay covers the new one.
    virtual void setSize(int pointsWide, int pointsHigh);
    /// The grown-ups' check while it is shown, else null.
    const ParentalGate* shownGate() const { return mode_ == Mode::Gate ? &gate_ : nullptr; }
    virtual void draw();

    static constexpr float kVideoSeconds = 5.f;
    static constexpr float kBannerDelay = 1.f;
    static constexpr float kVideoLoadDelay = 1.5f;

  private:
    enum class Mode { None, Interstitial, Video, Gate };
    /// `size` 0 to 3: small, middle, large, largest; wider than `maxWidth` (when given), the
    /// text is drawn smaller to fit.
    void drawText(const std::string& text, float cx, float cy, int size, SDL_Color color,
                  float maxWidth = 0.f);
    void fillRect(const SDL_FRect& rect, SDL_Color color);
    SDL_FRect closeButton() const;
    SDL_FRect gateButton(int index) const;
    void finishVideo(bool complete);
    void leaveForLink();

    InProcessBridge& host_;
    SDL_Renderer* renderer_;
    float w_, h_;
    bool gateOn_;
    Mode mode_ = Mode::None;
    std::string title_;
    float sinceStart_ = 0.f;
    bool bannerReported_ = false;
    float videoLoadIn_ = -1.f;
    float videoLeft_ = 0.f;
    ParentalGate gate_;
    std::string linkWhat_, linkUrl_;
    std::string notice_;
    float noticeLeft_ = 0.f;
    unsigned gateSeed_ = 1;
};
