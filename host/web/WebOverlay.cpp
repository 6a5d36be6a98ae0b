/*
 * Puts the house card in front of the shared overlay when there is no ad provider. While the card
 * is open it takes every press and release ahead of the base class, and it is drawn last so that
 * it covers everything else. Closing it reports a completed video to the host, which is the same
 * path a real video's reward takes.
 */
#include "host/web/WebOverlay.h"

#include "host/common/InProcessBridge.h"
#include "host/web/WebPage.h"

using namespace vg;

WebOverlay::WebOverlay(InProcessBridge& host, SDL_Renderer* renderer, int pointsWide,
                       int pointsHigh, bool parentalGate, bool adProvider)
    : HostOverlay(host, renderer, pointsWide, pointsHigh, parentalGate),
      host_(host),
      adProvider_(adProvider),
      card_(renderer),
      w_(float(pointsWide)),
      h_(float(pointsHigh)) {}

void WebOverlay::pictureSaved(const std::string& path) {
    notice("Picture saved");
    webpage::offerPicture(path);
}

void WebOverlay::showInterstitial(const std::string& network) {
    if (adProvider_) HostOverlay::showInterstitial(network);
}

void WebOverlay::showRewardVideo() {
    if (adProvider_) {
        HostOverlay::showRewardVideo();
        return;
    }
    host_.log("house card");
    // The card gets the size kept here, which setSize() refreshes.
    card_.open(w_, h_);
}

void WebOverlay::setSize(int pointsWide, int pointsHigh) {
    HostOverlay::setSize(pointsWide, pointsHigh);
    // The next house card opens in the new window.
    w_ = float(pointsWide);
    h_ = float(pointsHigh);
}

void WebOverlay::tick(float dt) {
    card_.tick(dt);
    HostOverlay::tick(dt);
}

bool WebOverlay::mouseDown(float x, float y) {
    // An open card swallows the press; it acts only on the release.
    return card_.isOpen() || HostOverlay::mouseDown(x, y);
}

bool WebOverlay::mouseUp(float x, float y) {
    if (!card_.isOpen()) return HostOverlay::mouseUp(x, y);
    // Closed is watched: the game gives its reward as after a whole video.
    if (card_.release(x, y)) host_.fireVideoComplete();
    // A release that misses the close button is also consumed, so it can't reach what lies under
    // the card.
    return true;
}

bool WebOverlay::isModal() const {
    return card_.isOpen() || HostOverlay::isModal();
}

void WebOverlay::draw() {
    HostOverlay::draw();
    card_.draw();
}
