package com.brindlefox.VanityGlowParlor;

/** The banner callback into the game; any thread, as ADRewardVideoView's. */
public class ADBannerView {
    /** A banner has loaded (the SDK's onAdLoaded). */
    public native void onBannerSuccess();
}
