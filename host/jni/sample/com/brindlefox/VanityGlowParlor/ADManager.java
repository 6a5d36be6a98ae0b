package com.brindlefox.VanityGlowParlor;

import java.util.Locale;

/**
 * The host ad bridge: every static method the game calls, each a stub that says which ad SDK
 * or platform call belongs there. The game calls them on its frame thread (the thread that
 * called GameLoop.start) and waits for each to return, so none may block: hand slow work to
 * the UI thread and return at once.
 */
public class ADManager {
    /** Sees every call (a log, a test) and may answer for a stub; null in a shipped app. */
    public interface Observer {
        /** Returns the text a text method answers, or null to keep the stub's answer. */
        String onCall(String method, String argument);
    }

    public static volatile Observer observer;

    private static String call(String method, String argument, String stubAnswer) {
        Observer o = observer;
        String answer = o == null ? null : o.onCall(method, argument);
        return answer != null ? answer : stubAnswer;
    }

    private static void call(String method) { call(method, null, null); }

    /**
     * What a method that leaves the app does once a grown-up has passed the gate: the stub
     * tells the observer "left <method>"; the app starts its Intent here.
     */
    private static void leave(String method, String argument) {
        ParentalGate.thenLeave(() -> call("left " + method, argument, null));
    }

    /** Show the banner view (e.g. adView.setVisibility(VISIBLE) on the UI thread). */
    public static void showBanner() { call("showBanner"); }

    /** Hide the banner view. */
    public static void hideBanner() { call("hideBanner"); }

    /** The banner's height in points as decimal text (e.g. AdSize.getHeight()). */
    public static String getBannerHeight() { return call("getBannerHeight", null, "0"); }

    /** Place the banner this many points below the top edge (the game's top inset). */
    public static void setBannerY(String points) { call("setBannerY", points, null); }

    /** Show a Chartboost interstitial (Chartboost.showInterstitial). */
    public static void showChartBoostInterstitial() { call("showChartBoostInterstitial"); }

    /** Show an AdMob interstitial (InterstitialAd.show). */
    public static void showAdmobInterstitial() { call("showAdmobInterstitial"); }

    /** Start loading a rewarded video; report it with ADRewardVideoView.onRewardVideoSuccess. */
    public static void addRewardVideo() { call("addRewardVideo"); }

    /**
     * Show the loaded rewarded video; report its end with onRewardVideoClose (closed early)
     * or onRewardVideoCloseComplete (watched, reward earned).
     */
    public static void showRewardVideo() { call("showRewardVideo"); }

    /** Open the page of the maker's other games, behind the grown-up gate. */
    public static void showCommon() {
        call("showCommon");
        leave("showCommon", null);  // startActivity(new Intent(ACTION_VIEW, moreGamesUri))
    }

    /** Open this app's rating page in the store, behind the grown-up gate. */
    public static void onCommon() {
        call("onCommon");
        leave("onCommon", null);  // startActivity(new Intent(ACTION_VIEW, "market://details?id=" + pkg))
    }

    /** The device language (Locale.getDefault().getLanguage()). */
    public static String getLanguage() {
        return call("getLanguage", null, Locale.getDefault().getLanguage());
    }

    /** The device country, two capital letters such as "CN" (Locale.getDefault().getCountry()). */
    public static String getCountry() {
        return call("getCountry", null, Locale.getDefault().getCountry());
    }

    /** Open another app's store page or link, behind the grown-up gate. */
    public static void onOpenOther(String link) {
        call("onOpenOther", link, null);
        leave("onOpenOther", link);  // startActivity(new Intent(ACTION_VIEW, Uri.parse(link)))
    }

    /** Show the privacy policy, behind the grown-up gate. */
    public static void onYinSiZhengCe() {
        call("onYinSiZhengCe");
        leave("onYinSiZhengCe", null);  // startActivity(new Intent(ACTION_VIEW, privacyUri))
    }

    /** The full path where the game writes its screenshot before saving or mailing it. */
    public static String getSDPictures() { return call("getSDPictures", null, ""); }

    /** Copy the screenshot at getSDPictures() into the photo gallery (MediaStore). */
    public static void savePrintScreen() { call("savePrintScreen"); }

    /** Offer the screenshot at getSDPictures() in a mail, behind the grown-up gate. */
    public static void sendEmailPrintScreen() {
        call("sendEmailPrintScreen");
        leave("sendEmailPrintScreen", null);  // startActivity(new Intent(ACTION_SEND) + the picture)
    }
}
