package com.brindlefox.VanityGlowParlor;

/** A stand-in for the phone host's ad bridge: records every call the game makes. */
public class ADManager {
    private static final StringBuilder calls = new StringBuilder();
    public static String language = "zh";
    public static String country = "CN";
    public static String bannerHeight = "50";
    public static String picturePath = "/sdcard/Pictures/glow.png";

    static void record(String call) {
        synchronized (calls) {
            calls.append(call).append('\n');
        }
    }

    public static String takeCalls() {
        synchronized (calls) {
            String all = calls.toString();
            calls.setLength(0);
            return all;
        }
    }

    public static void showBanner() { record("showBanner"); }
    public static void hideBanner() { record("hideBanner"); }
    public static String getBannerHeight() { record("getBannerHeight"); return bannerHeight; }
    public static void setBannerY(String y) { record("setBannerY " + y); }
    public static void showChartBoostInterstitial() { record("showChartBoostInterstitial"); }
    public static void showAdmobInterstitial() { record("showAdmobInterstitial"); }
    public static void addRewardVideo() { record("addRewardVideo"); }
    public static void showRewardVideo() { record("showRewardVideo"); }
    public static void showCommon() { record("showCommon"); }
    public static void onCommon() { record("onCommon"); }
    public static String getLanguage() { record("getLanguage"); return language; }
    public static String getCountry() { record("getCountry"); return country; }
    public static void onOpenOther(String link) { record("onOpenOther " + link); }
    public static void onYinSiZhengCe() { record("onYinSiZhengCe"); }
    public static String getSDPictures() { record("getSDPictures"); return picturePath; }
    public static void savePrintScreen() { record("savePrintScreen"); }
    public static void sendEmailPrintScreen() { record("sendEmailPrintScreen"); }
}
