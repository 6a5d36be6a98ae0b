package com.brindlefox.VanityGlowParlor;

public class ADRewardVideoView {
    public native void onRewardVideoSuccess();
    public native void onRewardVideoClose();
    public native void onRewardVideoCloseComplete();
}
