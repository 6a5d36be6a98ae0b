package com.brindlefox.VanityGlowParlor;

public class ADBannerView {
    public native void onBannerSuccess();
}
