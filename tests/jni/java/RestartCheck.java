import com.brindlefox.VanityGlowParlor.GameLoop;
import java.io.File;
import java.nio.ByteBuffer;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.Comparator;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.stream.Stream;
import java.util.zip.CRC32;

/**
 * A phone app's activity made three times in one process: start, stop, start, stop, start.
 * Each start gets a fresh data folder, as a first install would, and its first frames must
 * be the pixels of the first start in this fresh process, frame for frame. Prints the time
 * a frame and a picture take.
 */
public class RestartCheck {
    static final int W = 768, H = 1024, FRAMES = 150;
    static final Checks checks = new Checks("restart check");

    /** One run's first frames, a checksum each, and the last picture whole. */
    static final class Run {
        long beforeFirstStep;
        long[] sums = new long[FRAMES];
        byte[] last;
        long stepNanos, pictureNanos;
    }

    static Run play(String res, Path data) {
        Run run = new Run();
        checks.check(GameLoop.start(res, data.toString(), W, H), "start failed");
        ByteBuffer pixels = ByteBuffer.allocateDirect(W * H * 4);
        byte[] copy = new byte[W * H * 4];
        checks.check(GameLoop.renderTo(pixels, W, H), "the picture before the first step failed");
        run.beforeFirstStep = checksum(pixels, copy);
        for (int i = 0; i < FRAMES; ++i) {
            long t0 = System.nanoTime();
            checks.check(GameLoop.step(1f / 60f), "frame " + i + " failed");
            long t1 = System.nanoTime();
            checks.check(GameLoop.renderTo(pixels, W, H), "picture " + i + " failed");
            run.stepNanos += t1 - t0;
            run.pictureNanos += System.nanoTime() - t1;
            run.sums[i] = checksum(pixels, copy);
        }
        run.last = copy;
        return run;
    }

    static long checksum(ByteBuffer pixels, byte[] copy) {
        pixels.rewind();
        pixels.get(copy);
        pixels.rewind();
        CRC32 crc = new CRC32();
        crc.update(copy);
        return crc.getValue();
    }

    static int differingPixels(byte[] a, byte[] b) {
        int n = 0;
        for (int p = 0; p < a.length; p += 4) {
            if (a[p] != b[p] || a[p + 1] != b[p + 1] || a[p + 2] != b[p + 2]) ++n;
        }
        return n;
    }

    static void compare(Run fresh, Run again, String which) {
        checks.check(fresh.beforeFirstStep == again.beforeFirstStep,
                     which + ": the picture before the first step differs");
        for (int i = 0; i < FRAMES; ++i) {
            if (fresh.sums[i] != again.sums[i]) {
                checks.check(false, which + ": frame " + i + " differs from the fresh start's");
                break;
            }
        }
        int off = differingPixels(fresh.last, again.last);
        checks.check(off == 0, which + ": " + off + " pixels of the last frame differ");
    }

    static Path freshFolder() throws Exception { return Files.createTempDirectory("vg-restart"); }

    static void remove(Path folder) throws Exception {
        try (Stream<Path> all = Files.walk(folder)) {
            all.sorted(Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
        }
    }

    public static void main(String[] args) throws Exception {
        System.load(new File(args[0]).getAbsolutePath());
        Checks.answerAsAnEnglishPhone();
        String res = args[1];
        Path[] folders = {freshFolder(), freshFolder(), freshFolder()};
        try {
            checks.check(!GameLoop.stop(), "a stop before any start was taken");
            Run fresh = play(res, folders[0]);
            AtomicBoolean stoppedElsewhere = new AtomicBoolean(true);
            Checks.onOtherThread(() -> stoppedElsewhere.set(GameLoop.stop()));
            checks.check(!stoppedElsewhere.get(), "a stop on another thread was taken");
            checks.check(GameLoop.step(1f / 60f), "the game ended when another thread asked");
            checks.check(GameLoop.stop(), "stop failed");
            checks.check(!GameLoop.stop(), "a second stop was taken");
            checks.check(!GameLoop.step(1f / 60f), "a frame ran after stop");
            ByteBuffer pixels = ByteBuffer.allocateDirect(W * H * 4);
            checks.check(!GameLoop.renderTo(pixels, W, H), "a picture was drawn after stop");

            // The next activity's render thread is another thread; a pause and a resume came
            // in between, as they do when a phone turns.
            GameLoop.pause();
            GameLoop.resume();
            Run[] again = new Run[1];
            Thread render = new Thread(() -> {
                again[0] = play(res, folders[1]);
                checks.check(GameLoop.stop(), "stop on the second render thread failed");
            }, "render-2");
            render.start();
            render.join();
            compare(fresh, again[0], "second start");
            Run third = play(res, folders[2]);
            compare(fresh, third, "third start");
            checks.check(GameLoop.stop(), "the last stop failed");
            System.out.printf("frame %.2f ms, picture %.2f ms (fresh start, %d frames of %dx%d)%n",
                              fresh.stepNanos / 1e6 / FRAMES, fresh.pictureNanos / 1e6 / FRAMES,
                              FRAMES, W, H);
            System.out.printf("after a restart: frame %.2f ms, picture %.2f ms%n",
                              third.stepNanos / 1e6 / FRAMES, third.pictureNanos / 1e6 / FRAMES);
            checks.check(Arrays.stream(fresh.sums).distinct().count() > 1,
                         "the first frames never changed: nothing was compared");
        } finally {
            for (Path folder : folders) remove(folder);
        }
        checks.finish();
    }
}
