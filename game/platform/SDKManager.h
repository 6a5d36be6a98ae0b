#pragma once
// Every call from the game into its host (ads, store, locale) and the host's four
// callbacks. No state of its own: the banner flags live in DataManager, the video-ready
// flag with whoever answers PlatformHooks (the item locks). A method the host lacks is
// skipped.
#include <string>

namespace vg {

class SDKManager {
  public:
    static void showBanner();
    static void hideBanner();
    /// The banner strip height: the host's text as an integer + 15 + the top inset.
    static int getBannerHeight();
    /// Tells the host the top inset (points the safe area leaves at the top).
    static void setBannerY();
    static void showCBInterstial();
    static void showAmobInterstial();
    static void addRewardVideo();
    static void showRewardVideo();
    static void showCommon();
    static void onCommon();
    static std::string getLanguage();
    static std::string getCountry();
    static void onOpenOther(std::string link);
    static void onYinSiZhengCe();

    /// Shows "banner_bg" and "__ads" when a banner is both loaded and wanted.
    static void changeBanner();
    static bool isRewardVideoLoader();

    // The host's callbacks (on the frame thread).
    static void onRewardVideoSuccess();
    /// `complete`: the video was watched to the end.
    static void onRewardVideoClose(bool complete);
    static void onBannerSuccess();

    /// Calls a void "()V" or text "()Ljava/lang/String;" host method by name (the
    /// screenshot feature uses it). `found` tells whether the host offers the method.
    static void callVoid(const std::string& method, bool* found = nullptr);
    static std::string callString(const std::string& method, bool* found = nullptr);

    /// Top inset: window height - safe-area height - safe-area bottom, in points.
    static float getTopInset();
};

}  // namespace vg
