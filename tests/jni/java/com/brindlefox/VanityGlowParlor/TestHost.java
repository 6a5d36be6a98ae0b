package com.brindlefox.VanityGlowParlor;

import java.util.concurrent.atomic.AtomicBoolean;

/**
 * Plays the phone app around the sample bridge: records every call the game makes, answers
 * the text methods, starts and steps the game, and fires the ad callbacks as an ad SDK would.
 */
public class TestHost {
    private static final StringBuilder calls = new StringBuilder();
    public static volatile String language = "zh";
    public static volatile String country = "CN";
    public static volatile String bannerHeight = "50";
    public static volatile String picturePath = "/sdcard/Pictures/glow.png";
    public static volatile boolean throwOnText = false;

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

    private static String answer(String method) {
        if (throwOnText) throw new IllegalStateException("the ad SDK is not ready");
        switch (method) {
            case "getLanguage": return language;
            case "getCountry": return country;
            case "getBannerHeight": return bannerHeight;
            case "getSDPictures": return picturePath;
            default: return null;
        }
    }

    public static void install() {
        ADManager.observer = (method, argument) -> {
            record(argument == null ? method : method + " " + argument);
            return answer(method);
        };
    }

    public static boolean start(String resDir, String dataDir) {
        return GameLoop.start(resDir, dataDir, 768, 1024);
    }

    public static boolean step() { return GameLoop.step(1f / 60f); }

    /** GameLoop.step from a thread that did not start the game. */
    public static boolean stepOnWorker() throws InterruptedException {
        AtomicBoolean ran = new AtomicBoolean(true);
        Thread worker = new Thread(() -> ran.set(GameLoop.step(1f / 60f)), "ui");
        worker.start();
        worker.join();
        return ran.get();
    }

    /** The device turns: a new surface size and safe area, from the UI thread. */
    public static void turnOnWorker(int width, int height, int top, int right, int bottom,
                                    int left) throws InterruptedException {
        Thread worker = new Thread(() -> {
            GameLoop.resize(width, height);
            GameLoop.setSafeArea(top, right, bottom, left);
        }, "ui");
        worker.start();
        worker.join();
    }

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
