/*
 * Turns game requests into named host calls and passes the host's callbacks on to the layers
 * above. Each outgoing call ends in callHost, which picks the class path from the host settings;
 * text answers come back through textOf. Banner sprites appear only when both DataManager flags
 * are set, so showBanner and onBannerSuccess each set one flag and then call changeBanner. The
 * reward video's state goes out through PlatformHooks, where an empty hook is skipped.
 */
#include "game/platform/SDKManager.h"

#include <cctype>
#include <vector>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "game/platform/HostBridge.h"
#include "game/platform/PlatformHooks.h"
#include "game/state/DataManager.h"
#include "game/state/SoundManager.h"

namespace vg {

namespace {

void reportRewardVideoReady(bool ready) {
    if (auto& hook = PlatformHooks::get().rewardVideoReady) hook(ready);
}

const char* const VOID_SIG = "()V";
const char* const STRING_SIG = "()Ljava/lang/String;";

// With no host installed the default result comes back, found false and no value, so callers treat
// it like a method the host lacks.
HostResult callHost(const std::string& method, const char* signature,
                    const std::vector<HostValue>& args = {}) {
    HostBridge* host = getHostBridge();
    if (!host) return {};
    return host->callStatic(getHostSettings().bridgeClassPath, method, signature, args);
}

// A result that is not text, such as void or a number, gives an empty string, just like a missing
// method.
std::string textOf(const HostResult& result) {
    const std::string* text = std::get_if<std::string>(&result.value);
    return (result.found && text) ? *text : std::string();
}

/// The leading decimal digits of the text as a number; anything else counts as 0.
int leadingNumber(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    // "90px" gives 90, while "-5" and "px" give 0. The limit is tested after each digit, so a very
    // long run of digits cannot overflow the long either.
    long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > 100000) return 100000;  // a banner is never this high; keeps int safe
    }
    return static_cast<int>(value);
}

void setBannerSpritesVisible(bool visible) {
    ge::Scene* scene = ge::Director::getInstance()->getRunningScene();
    if (!scene) return;
    for (const char* name : {"banner_bg", "__ads"}) {
        if (ge::Node* sprite = scene->getChildByName(name)) sprite->setVisible(visible);
    }
}

}  // namespace

void SDKManager::callVoid(const std::string& method, bool* found) {
    HostResult result = callHost(method, VOID_SIG);
    if (found) *found = result.found;
}

std::string SDKManager::callString(const std::string& method, bool* found) {
    HostResult result = callHost(method, STRING_SIG);
    if (found) *found = result.found;
    return textOf(result);
}

void SDKManager::showBanner() {
    // The wanted flag must be set first, because changeBanner reads it and would otherwise leave
    // the sprites hidden.
    DataManager::getInstance()->setBannerVisible(true);
    changeBanner();
    callVoid("showBanner");
}

void SDKManager::hideBanner() {
    setBannerSpritesVisible(false);
    // Only the wanted flag is cleared; the loaded flag stays, so a later showBanner can show the
    // sprites at once.
    DataManager::getInstance()->setBannerVisible(false);
    callVoid("hideBanner");
}

float SDKManager::getTopInset() {
    ge::Director* director = ge::Director::getInstance();
    ge::Rect safe = director->getSafeAreaRect();
    // A visible height of 800 with a safe area 720 high starting at 36 leaves 800 - 720 - 36 = 44.
    return director->getVisibleSize().height - safe.size.height - safe.origin.y;
}

int SDKManager::getBannerHeight() {
    bool found = false;
    std::string text = callString("getBannerHeight", &found);
    // Host text "90" with a top inset of 44 gives 90 + 15 + 44 = 149. Without the host method only
    // 15 plus the inset remains.
    float height = (found ? leadingNumber(text) : 0) + 15;
    return static_cast<int>(height + getTopInset());
}

void SDKManager::setBannerY() {
    std::string inset = std::to_string(static_cast<int>(getTopInset()));
    callHost("setBannerY", "(Ljava/lang/String;)V", {inset});
}

void SDKManager::showCBInterstial() {
    callVoid("showChartBoostInterstitial");
}

void SDKManager::showAmobInterstial() {
    callVoid("showAdmobInterstitial");
}

void SDKManager::addRewardVideo() {
    callVoid("addRewardVideo");
}

void SDKManager::showRewardVideo() {
    SoundManager::getInstance()->onStopBgSoundAD();
    // The flag is cleared before the synchronous host call, so a new video reported during that
    // call is not overwritten.
    reportRewardVideoReady(false);
    callVoid("showRewardVideo");
}

void SDKManager::showCommon() {
    callVoid("showCommon");
}

void SDKManager::onCommon() {
    callVoid("onCommon");
}

std::string SDKManager::getLanguage() {
    return callString("getLanguage");
}

std::string SDKManager::getCountry() {
    return callString("getCountry");
}

void SDKManager::onOpenOther(std::string link) {
    callHost("onOpenOther", "(Ljava/lang/String;)V", {link});
}

void SDKManager::onYinSiZhengCe() {
    callVoid("onYinSiZhengCe");
}

void SDKManager::changeBanner() {
    DataManager* data = DataManager::getInstance();
    if (!data->getBannerSuccess() || !data->getBannerVisible()) return;
    setBannerSpritesVisible(true);
}

bool SDKManager::isRewardVideoLoader() {
    auto& ready = PlatformHooks::get().isRewardVideoReady;
    return ready && ready();
}

void SDKManager::onRewardVideoSuccess() {
    reportRewardVideoReady(true);
}

void SDKManager::onRewardVideoClose(bool complete) {
    // The music call is made however the video ended; only the hook learns whether it was
    // completed.
    SoundManager::getInstance()->onPlayBgSoundAD();
    if (auto& closed = PlatformHooks::get().rewardVideoClosed) closed(complete);
}

void SDKManager::onBannerSuccess() {
    DataManager* data = DataManager::getInstance();
    // Only the first report has an effect; repeats return before touching the flag or the sprites.
    if (data->getBannerSuccess()) return;
    data->setBannerSuccess(true);
    changeBanner();
}

}  // namespace vg
