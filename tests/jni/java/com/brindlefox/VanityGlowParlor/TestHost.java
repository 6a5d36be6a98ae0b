package com.brindlefox.VanityGlowParlor;

/** Loads the game library and fires the ad callbacks as a phone's ad SDK would. */
public class TestHost {
    public static void load(String path) { System.load(path); }

    public static void fire(String which) {
        ADRewardVideoView video = new ADRewardVideoView();
        switch (which) {
            case "video-loaded": video.onRewardVideoSuccess(); break;
            case "video-closed": video.onRewardVideoClose(); break;
            case "video-complete": video.onRewardVideoCloseComplete(); break;
            case "banner-loaded": new ADBannerView().onBannerSuccess(); break;
            default: throw new IllegalArgumentException(which);
        }
    }

    /** Fires from a worker thread, as ad SDKs do, and waits for it. */
    public static void fireOnWorker(String which) throws InterruptedException {
        Thread worker = new Thread(() -> fire(which), "ad-sdk");
        worker.start();
        worker.join();
    }
}
