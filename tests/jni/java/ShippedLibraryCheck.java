import com.brindlefox.VanityGlowParlor.ADBannerView;
import com.brindlefox.VanityGlowParlor.ADManager;
import com.brindlefox.VanityGlowParlor.ADRewardVideoView;
import com.brindlefox.VanityGlowParlor.GameLoop;
import java.io.File;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.stream.Stream;

/**
 * Loads the shipped library as a phone app does and runs the game through the sample
 * bridge: the ad SDK's callbacks arrive before the game starts, the game starts and steps on
 * this thread, input comes from another. Exits non-zero with the failures listed.
 */
public class ShippedLibraryCheck {
    private static final List<String> failures = new ArrayList<>();
    private static final StringBuffer calls = new StringBuffer();

    private static void check(boolean ok, String what) {
        if (!ok) failures.add(what);
    }

    private static void onOtherThread(Runnable r) throws InterruptedException {
        Thread t = new Thread(r, "ad-sdk");
        t.start();
        t.join();
    }

    private static void steps(int n, String what) {
        for (int i = 0; i < n; ++i) check(GameLoop.step(1f / 60f), what + " frame " + i + " failed");
    }

    // A phone pauses and resumes from its UI thread while the render thread goes on stepping;
    // the logo hands over to the title (which shows the banner) only while the game runs.
    private static void pausedFromTheUiThread() throws InterruptedException {
        onOtherThread(GameLoop::pause);
        steps(120, "paused");
        check(calls.indexOf("showBanner\n") < 0, "the logo moved on while the game was paused");
        Thread[] fingers = new Thread[4];
        for (int t = 0; t < fingers.length; ++t) {
            final int id = t;
            fingers[t] = new Thread(() -> {
                for (int i = 0; i < 50000; ++i) {
                    GameLoop.touch(i % 50 == 0 ? GameLoop.TOUCH_BEGAN : GameLoop.TOUCH_MOVED, id,
                                   100f + i % 300, 200f);
                    if (i % 1000 == 0) GameLoop.back();
                }
            }, "input-" + t);
            fingers[t].start();
        }
        for (Thread t : fingers) t.join();
        steps(10, "paused");
        onOtherThread(GameLoop::resume);
        steps(120, "resumed");
        check(calls.indexOf("showBanner\n") >= 0, "the game never came back from a pause");
    }

    public static void main(String[] args) throws Exception {
        System.load(new File(args[0]).getAbsolutePath());
        ADManager.observer = (method, argument) -> {
            calls.append(method).append('\n');
            return method.equals("getLanguage") ? "en" : null;
        };
        onOtherThread(() -> {
            new ADBannerView().onBannerSuccess();
            new ADRewardVideoView().onRewardVideoSuccess();
            new ADRewardVideoView().onRewardVideoClose();
            new ADRewardVideoView().onRewardVideoCloseComplete();
        });
        check(!GameLoop.step(1f / 60f), "a frame ran before start");
        Path data = Files.createTempDirectory("vg-jni-shipped");
        try {
            check(!GameLoop.start(args[1], data.toString(), 10, 10), "a 10x10 surface was taken");
            check(GameLoop.start(args[1], data.toString(), 768, 1024), "start failed");
            check(!GameLoop.start(args[1], data.toString(), 768, 1024), "a second start was taken");
            check(calls.indexOf("getLanguage\n") >= 0, "the game never asked for the language");
            check(calls.indexOf("getBannerHeight\n") >= 0, "the game never asked for the banner");
            pausedFromTheUiThread();
            AtomicBoolean workerStepped = new AtomicBoolean(true);
            onOtherThread(() -> {
                workerStepped.set(GameLoop.step(1f / 60f));
                GameLoop.touch(GameLoop.TOUCH_BEGAN, 1, 384f, 512f);
                GameLoop.touch(GameLoop.TOUCH_ENDED, 1, 384f, 512f);
                GameLoop.touch(99, 1, Float.NaN, 0f);
                GameLoop.back();
                GameLoop.pause();
                GameLoop.resume();
                GameLoop.resize(1024, 768);
                GameLoop.setSafeArea(0, 44, 21, 44);
                GameLoop.resize(-1, 1 << 30);
            });
            check(!workerStepped.get(), "a frame ran on a thread that did not start the game");
            for (int i = 0; i < 120; ++i) check(GameLoop.step(1f / 60f), "frame " + i + " failed");
        } finally {
            try (Stream<Path> all = Files.walk(data)) {
                all.sorted(Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
            }
        }
        if (!failures.isEmpty()) {
            System.err.println("shipped library check failed: " + String.join("; ", failures));
            System.exit(1);
        }
        System.out.println("shipped library check passed");
    }
}
