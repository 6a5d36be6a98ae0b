/*
 * Answers the game's static bridge calls from a table of handlers keyed by method name plus
 * signature. The constructor fills the table; callStatic looks a call up, runs its handler and
 * logs the outcome. Handlers return a config value, record banner state or forward to the
 * presenter; with no presenter set, the forwarding ones do nothing, yet the call still counts as
 * found. The fire functions go the other way: they log a callback, then call SDKManager directly.
 */
#include "host/common/InProcessBridge.h"

#include <ctime>
#include <iostream>

#include "game/platform/SDKManager.h"
#include "host/common/Folders.h"
#include "host/common/HostPresenter.h"

using namespace vg;

namespace {

// Yields the first argument if it holds a string; an empty list or another type gives an empty
// string, so handlers need no checks of their own.
std::string textArg(const std::vector<HostValue>& args) {
    if (!args.empty()) {
        if (const auto* s = std::get_if<std::string>(args.data())) return *s;
    }
    return {};
}

}  // namespace

std::string describeHostValue(const HostValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "void"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const { return std::to_string(f); }
        // Quotes keep the text "5" apart from the number 5 in the log.
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    };
    return std::visit(Visitor{}, value);
}

InProcessBridge::InProcessBridge(const InProcessBridgeConfig& config) : config_(config) {
    // Truncating drops the log of an earlier run. If the file cannot be opened, log() writes
    // nothing and the bridge still works.
    if (!config_.logPath.empty()) log_.open(config_.logPath, std::ios::out | std::ios::trunc);
    registerMethods();
}

void InProcessBridge::log(const std::string& line) {
    // Flushed on every line, so what was logged is not lost in the buffer if the process dies.
    if (log_.is_open()) log_ << line << '\n' << std::flush;
}

void InProcessBridge::addMethod(const std::string& name, const std::string& signature,
                                Handler handler) {
    // The signature is part of the key, so overloads stay apart; adding the same pair again
    // replaces the handler.
    methods_[name + signature] = std::move(handler);
}

void InProcessBridge::addVoid(const std::string& name, const std::function<void()>& action) {
    addMethod(name, "()V", [action](const std::vector<HostValue>&) {
        action();
        return HostValue{};
    });
}

void InProcessBridge::addText(const std::string& name, const std::function<std::string()>& answer) {
    addMethod(name, "()Ljava/lang/String;",
              [answer](const std::vector<HostValue>&) { return HostValue{answer()}; });
}

void InProcessBridge::registerMethods() {
    // Wraps a presenter action in a null check made when the method is called, not now, since the
    // presenter is set only after construction.
    auto show = [this](auto fn) {
        return [this, fn] {
            if (presenter_) fn(*presenter_);
        };
    };
    addVoid("showBanner", [this] {
        // Stored even without a presenter, so isBannerWanted() can be polled at any time.
        bannerWanted_ = true;
        if (presenter_) presenter_->bannerChanged(true);
    });
    addVoid("hideBanner", [this] {
        bannerWanted_ = false;
        if (presenter_) presenter_->bannerChanged(false);
    });
    addText("getBannerHeight", [this] { return std::to_string(config_.bannerHeight); });
    addMethod("setBannerY", "(Ljava/lang/String;)V", [this](const std::vector<HostValue>& a) {
        // A missing argument or text that does not start with a number gives 0.
        bannerY_ = std::atoi(textArg(a).c_str());
        return HostValue{};
    });
    addVoid("showChartBoostInterstitial",
            show([](HostPresenter& p) { p.showInterstitial("Chartboost"); }));
    addVoid("showAdmobInterstitial", show([](HostPresenter& p) { p.showInterstitial("AdMob"); }));
    addVoid("addRewardVideo", show([](HostPresenter& p) { p.rewardVideoRequested(); }));
    addVoid("showRewardVideo", show([](HostPresenter& p) { p.showRewardVideo(); }));
    addVoid("showCommon", [this] {
        if (presenter_) presenter_->openLink("More games", config_.moreGamesUrl);
    });
    addVoid("onCommon", [this] {
        if (presenter_) presenter_->openLink("Rate us", config_.ratingUrl);
    });
    addVoid("onYinSiZhengCe", [this] {
        if (presenter_) presenter_->openLink("Privacy policy", config_.privacyUrl);
    });
    addText("getLanguage", [this] { return config_.language; });
    addText("getCountry", [this] { return config_.country; });
    addMethod("onOpenOther", "(Ljava/lang/String;)V", [this](const std::vector<HostValue>& a) {
        if (presenter_) presenter_->openLink("Store", textArg(a));
        return HostValue{};
    });
    addText("getSDPictures", [this] { return nextPicturePath(); });
    addVoid("savePrintScreen", [this] {
        // Reports the path last handed out by getSDPictures, so that call must come first.
        if (presenter_) presenter_->pictureSaved(lastPicture_);
    });
    addVoid("sendEmailPrintScreen", [this] {
        if (presenter_)
            presenter_->openLink("E-mail",
                                 "mailto:?subject=Vanity%20Glow%20Parlor&body=" + lastPicture_);
    });
}

std::string InProcessBridge::nextPicturePath() {
    makeFolders(config_.picturesDir);
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    // The counter separates pictures taken within one second: the first name ends in -1.png, the
    // next in -2.png.
    lastPicture_ = config_.picturesDir + "/vanityglow-" + stamp + "-" +
                   std::to_string(++pictureCount_) + ".png";
    return lastPicture_;
}

HostResult InProcessBridge::callStatic(const std::string& classPath, const std::string& method,
                                       const std::string& signature,
                                       const std::vector<HostValue>& args) {
    std::string line = method + " " + signature;
    for (const HostValue& a : args) line += " " + describeHostValue(a);
    HostResult result;
    auto it = methods_.find(method + signature);
    // A known method under another class path is also missing, and returns before found is set.
    if (classPath != getHostSettings().bridgeClassPath || it == methods_.end()) {
        log(line + " -> missing");
        return result;
    }
    result.found = true;
    // Runs before its own line is logged, so anything logged during the handler appears above that
    // line.
    result.value = it->second(args);
    // Monostate means void and adds no arrow; a banner height of 50 logs as getBannerHeight
    // ()Ljava/lang/String; -> "50".
    if (!std::holds_alternative<std::monostate>(result.value))
        line += " -> " + describeHostValue(result.value);
    log(line);
    return result;
}

void InProcessBridge::fireBannerLoaded() {
    // Logged first, so bridge calls the game makes in response appear below the callback.
    log("callback onBannerSuccess");
    SDKManager::onBannerSuccess();
}

void InProcessBridge::fireVideoLoaded() {
    log("callback onRewardVideoSuccess");
    SDKManager::onRewardVideoSuccess();
}

void InProcessBridge::fireVideoComplete() {
    log("callback onRewardVideoCloseComplete");
    // Both endings use the same SDKManager call; only the flag, true here and false in
    // fireVideoClosed, tells them apart.
    SDKManager::onRewardVideoClose(true);
}

void InProcessBridge::fireVideoClosed() {
    log("callback onRewardVideoClose");
    SDKManager::onRewardVideoClose(false);
}
