/*
 * Draws the host's own banner, interstitial, rewarded video and parental gate over the game, and
 * reports banner and video events to the InProcessBridge. A single mode_ says which full-screen
 * panel is up, so a new one replaces the old. The show and request methods set the state, and tick
 * runs the timers that load, finish and expire things. Mouse input closes a panel or feeds the
 * gate, while draw only reads the state.
 */
#include "host/common/HostOverlay.h"

#include <cmath>
#include <ctime>

#include "game/shell/LanguageManager.h"
#include "host/common/InProcessBridge.h"
#include "host/common/LinkOpener.h"
#include "host/common/OverlayPaint.h"

using namespace vg;

namespace {

using namespace overlay_paint;

bool inside(const SDL_FRect& r, float x, float y) {
    return x >= r.x && x <= r.x + r.w && y >= r.y && y <= r.y + r.h;
}

// The gate speaks the game's current language, so that the grown-up it asks can read it.
std::string gameWords(const char* id, const char* english) {
    const std::string words = LanguageManager::getInstance()->getInfo(id);
    return words.empty() ? english : words;
}

// Font sizes in points, picked by the size argument of drawText, from 0 to 3.
const int kPointSizes[4] = {16, 24, 40, 56};

}  // namespace

HostOverlay::HostOverlay(InProcessBridge& host, SDL_Renderer* renderer, int pointsWide,
                         int pointsHigh, bool parentalGate)
    : host_(host),
      renderer_(renderer),
      w_(float(pointsWide)),
      h_(float(pointsHigh)),
      gateOn_(parentalGate),
      gateSeed_(unsigned(std::time(nullptr))) {}

// Nothing else needs an update: the buttons and boxes are worked out from w_ and h_ at the moment
// they are drawn or hit.
void HostOverlay::setSize(int pointsWide, int pointsHigh) {
    w_ = float(pointsWide);
    h_ = float(pointsHigh);
}

HostOverlay::~HostOverlay() = default;

void HostOverlay::showInterstitial(const std::string& network) {
    mode_ = Mode::Interstitial;
    title_ = network + " interstitial";
}

void HostOverlay::rewardVideoRequested() {
    videoLoadIn_ = kVideoLoadDelay;
}

void HostOverlay::showRewardVideo() {
    mode_ = Mode::Video;
    videoLeft_ = kVideoSeconds;
}

void HostOverlay::openLink(const std::string& what, const std::string& url) {
    if (!isOpenableLink(url)) {
        notice(what + ": " + url);
        return;
    }
    // Kept in members because the gate is answered in later frames, when tick calls leaveForLink.
    linkWhat_ = what;
    linkUrl_ = url;
    if (!gateOn_) {
        leaveForLink();
        return;
    }
    if (gate_.isLocked()) {
        notice(gameWords("gate_later", "Please try again in a little while"));
        return;
    }
    // The seed moves on with each start, so that two gates in one run do not begin from the same
    // one.
    gate_.start(gateSeed_++);
    mode_ = Mode::Gate;
}

void HostOverlay::leaveForLink() {
    // The leading :: picks the free function; without it the name would find the member openLink.
    if (!::openLink(linkUrl_)) notice(linkWhat_ + ": cannot open " + linkUrl_);
    host_.log("opened " + linkUrl_);
}

void HostOverlay::notice(const std::string& text) {
    notice_ = text;
    noticeLeft_ = 2.5f;
}

void HostOverlay::tick(float dt) {
    sinceStart_ += dt;
    // A host without a banner (height 0) never reports one loaded.
    if (!bannerReported_ && sinceStart_ >= kBannerDelay && host_.getBannerHeight() > 0) {
        bannerReported_ = true;
        host_.fireBannerLoaded();
    }
    // A negative value means that no load is pending. The countdown drops below zero once, fires,
    // and stays there until the next request.
    if (videoLoadIn_ >= 0.f && (videoLoadIn_ -= dt) < 0.f) host_.fireVideoLoaded();
    if (mode_ == Mode::Video && (videoLeft_ -= dt) <= 0.f) finishVideo(true);
    // Runs in every mode, not just while the gate is on screen.
    gate_.tick(dt);
    if (mode_ == Mode::Gate) {
        if (gate_.getState() == ParentalGate::State::Passed) {
            mode_ = Mode::None;
            leaveForLink();
        } else if (gate_.getState() == ParentalGate::State::Failed) {
            mode_ = Mode::None;
            if (gate_.isLocked())
                notice(gameWords("gate_later", "Please try again in a little while"));
        }
    }
    if (noticeLeft_ > 0.f) noticeLeft_ -= dt;
}

void HostOverlay::finishVideo(bool complete) {
    // Cleared before the bridge is told, so a panel opened in answer to the event is not wiped out
    // afterwards.
    mode_ = Mode::None;
    if (complete) {
        host_.fireVideoComplete();
    } else {
        host_.fireVideoClosed();
    }
}

SDL_FRect HostOverlay::closeButton() const {
    return {w_ - 120.f, 30.f, 100.f, 56.f};
}

// Four buttons with five equal gaps: a width of 576 gives size 110 and gap 27.2, so the second
// starts at 164.4. Below a width of 550 the buttons shrink to a fifth of it.
SDL_FRect HostOverlay::gateButton(int index) const {
    float size = std::min(w_ / 5.f, 110.f);
    float gap = (w_ - 4 * size) / 5.f;
    return {gap + index * (size + gap), h_ * 0.55f, size, size};
}

bool HostOverlay::mouseDown(float x, float y) {
    if (mode_ == Mode::Gate) {
        int hit = -1;
        for (int i = 0; i < ParentalGate::kChoices; ++i)
            if (inside(gateButton(i), x, y)) hit = i;
        // A press beside the buttons is passed on as -1. The gate answers on the press, while the
        // close button waits for the release.
        gate_.press(hit);
    }
    return isModal();
}

bool HostOverlay::mouseUp(float x, float y) {
    bool onClose = inside(closeButton(), x, y);
    if (mode_ == Mode::Interstitial && onClose)
        mode_ = Mode::None;
    else if (mode_ == Mode::Video && onClose)
        finishVideo(false);
    // Asked after the panel may have closed, so the result describes the state this release leaves
    // behind.
    return isModal();
}

void HostOverlay::fillRect(const SDL_FRect& rect, SDL_Color c) {
    fillBox(renderer_, rect, c);
}

void HostOverlay::drawText(const std::string& text, float cx, float cy, int size, SDL_Color color,
                           float maxWidth) {
    drawWords(renderer_, text, cx, cy, kPointSizes[std::min(std::max(size, 0), 3)], color,
              maxWidth);
}

// Later parts cover earlier ones: the shade darkens the banner, the panels lie on the shade, and a
// notice stays readable above them.
void HostOverlay::draw() {
    if (host_.isBannerWanted() && bannerReported_) {
        float y = float(host_.getBannerY());
        fillRect({w_ * 0.1f, y, w_ * 0.8f, float(host_.getBannerHeight())}, kBanner);
        drawText("Brindlefox games - banner", w_ * 0.5f, y + host_.getBannerHeight() * 0.5f, 0,
                 kWhite);
    }
    if (mode_ != Mode::None) fillRect({0, 0, w_, h_}, kShade);
    if (mode_ == Mode::Interstitial || mode_ == Mode::Video) {
        fillRect({w_ * 0.08f, h_ * 0.25f, w_ * 0.84f, h_ * 0.5f}, kCard);
        bool video = mode_ == Mode::Video;
        drawText(video ? "Rewarded video" : title_, w_ * 0.5f, h_ * 0.4f, 2, kInk);
        // Rounded up, so 4.2 seconds left shows 5, and the last part of a second shows 1 and not
        // 0.
        if (video)
            drawText(std::to_string(int(std::ceil(videoLeft_))), w_ * 0.5f, h_ * 0.55f, 2, kInk);
        SDL_FRect close = closeButton();
        fillRect(close, kButton);
        drawText(video ? "skip" : "close", close.x + close.w / 2, close.y + close.h / 2, 1, kWhite);
    }
    if (mode_ == Mode::Gate) {
        drawText(gameWords("gate_question", "For grown-ups: tap the right answer"), w_ * 0.5f,
                 h_ * 0.32f, 1, kWhite, w_ * 0.92f);
        drawText(gate_.getQuestion(), w_ * 0.5f, h_ * 0.43f, 3, kWhite);
        // Which of the sums this is, in digits too: "1 / 2".
        drawText(
            std::to_string(gate_.getSolved() + 1) + " / " + std::to_string(ParentalGate::kSums),
            w_ * 0.5f, h_ * 0.55f + std::min(w_ / 5.f, 110.f) + 30.f, 0, kWhite);
        for (int i = 0; i < ParentalGate::kChoices; ++i) {
            SDL_FRect b = gateButton(i);
            fillRect(b, kButton);
            drawText(std::to_string(gate_.getChoices()[i]), b.x + b.w / 2, b.y + b.h / 2, 2,
                     kWhite);
        }
    }
    if (noticeLeft_ > 0.f) {
        fillRect({w_ * 0.05f, h_ * 0.85f, w_ * 0.9f, 48.f}, kShade);
        drawText(notice_, w_ * 0.5f, h_ * 0.85f + 24.f, 0, kWhite, w_ * 0.88f);
    }
}
