package com.brindlefox.VanityGlowParlor;

/**
 * The rewarded-video callbacks into the game. Call them from the ad SDK's listener, on any
 * thread and at any time, even before GameLoop.start: the game runs each on its frame thread
 * at its next frame.
 */
public class ADRewardVideoView {
    /** A rewarded video has loaded (the SDK's onAdLoaded). */
    public native void onRewardVideoSuccess();

    /** The video was closed before it finished: no reward. */
    public native void onRewardVideoClose();

    /** The video was closed after it finished: the reward is earned. */
    public native void onRewardVideoCloseComplete();
}
