import com.brindlefox.VanityGlowParlor.GameLoop;
import java.awt.image.BufferedImage;
import java.io.File;
import java.nio.ByteBuffer;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Comparator;
import java.util.stream.Stream;
import javax.imageio.ImageIO;

/**
 * The picture a phone host gets from GameLoop.renderTo against the desktop host's screenshot
 * of the same moment (the same size, language and frames since start): within a small
 * tolerance, pixel for pixel. Also what renderTo refuses: heap, read-only and short buffers,
 * another size, another thread; a refused buffer stays as it was.
 * Arguments: library, res folder, the desktop screenshot, frames since start.
 */
public class PictureCheck {
    static final int W = 768, H = 1024;
    // Channels may differ a little where the two draw a frame's particles apart; more than
    // this on a pixel counts it as different, and a few such pixels at most may differ.
    static final int CHANNEL_TOLERANCE = 8;
    static final double MAX_DIFFERING_SHARE = 0.002;
    static final Checks checks = new Checks("picture check");

    static boolean untouched(ByteBuffer buffer, byte mark) {
        for (int i = 0; i < buffer.capacity(); ++i) {
            if (buffer.get(i) != mark) return false;
        }
        return true;
    }

    static ByteBuffer marked(ByteBuffer buffer, byte mark) {
        for (int i = 0; i < buffer.capacity(); ++i) buffer.put(i, mark);
        return buffer;
    }

    static int colours(ByteBuffer pixels) {
        java.util.Set<Integer> seen = new java.util.HashSet<>();
        for (int at = 0; at + 4 <= W * H * 4 && seen.size() <= 64; at += 4 * 97)
            seen.add(pixels.getInt(at));
        return seen.size();
    }

    static void refusals() throws InterruptedException {
        final byte mark = 0x5a;
        ByteBuffer heap = marked(ByteBuffer.allocate(W * H * 4), mark);
        checks.check(!GameLoop.renderTo(heap, W, H) && untouched(heap, mark), "a heap buffer");
        ByteBuffer shortOne = marked(ByteBuffer.allocateDirect(W * H * 4 - 1), mark);
        checks.check(!GameLoop.renderTo(shortOne, W, H) && untouched(shortOne, mark),
                     "a buffer one byte short");
        ByteBuffer whole = marked(ByteBuffer.allocateDirect(W * H * 4), mark);
        checks.check(!GameLoop.renderTo(whole.asReadOnlyBuffer(), W, H) && untouched(whole, mark),
                     "a read-only buffer");
        checks.check(!GameLoop.renderTo(whole, W / 2, H / 2) && untouched(whole, mark),
                     "another size than the surface's");
        checks.check(!GameLoop.renderTo(whole, -W, H) && !GameLoop.renderTo(whole, 0, 0)
                         && untouched(whole, mark), "a size of zero or less");
        checks.check(!GameLoop.renderTo(null, W, H), "no buffer");
        boolean[] elsewhere = {true};
        Checks.onOtherThread(() -> elsewhere[0] = GameLoop.renderTo(whole, W, H));
        checks.check(!elsewhere[0] && untouched(whole, mark), "a picture on another thread");
    }

    /** After a turn the picture has the new size, and the old size is refused. */
    static void turned() {
        final byte mark = 0x5a;
        GameLoop.resize(H, W);
        checks.check(GameLoop.step(1f / 60f), "the frame after the turn failed");
        ByteBuffer old = marked(ByteBuffer.allocateDirect(W * H * 4), mark);
        checks.check(!GameLoop.renderTo(old, W, H) && untouched(old, mark),
                     "the size from before the turn");
        ByteBuffer turned = ByteBuffer.allocateDirect(W * H * 4);
        checks.check(GameLoop.renderTo(turned, H, W), "renderTo after the turn failed");
        checks.check(colours(turned) > 16, "the picture after the turn is blank");
    }

    public static void main(String[] args) throws Exception {
        System.load(new File(args[0]).getAbsolutePath());
        Checks.answerAsAnEnglishPhone();
        BufferedImage desktop = ImageIO.read(new File(args[2]));
        int frames = Integer.parseInt(args[3]);
        Path data = Files.createTempDirectory("vg-picture");
        try {
            checks.check(GameLoop.start(args[1], data.toString(), W, H), "start failed");
            // Before the first step nothing was drawn: the call draws the frame itself.
            ByteBuffer first = ByteBuffer.allocateDirect(W * H * 4);
            checks.check(GameLoop.renderTo(first, W, H), "renderTo before the first step failed");
            checks.check(colours(first) > 16, "the picture before the first step is blank");
            for (int i = 0; i < frames; ++i) GameLoop.step(1f / 60f);
            // A larger buffer is fine: the picture fills its front.
            ByteBuffer pixels = ByteBuffer.allocateDirect(W * H * 4 + 64);
            checks.check(GameLoop.renderTo(pixels, W, H), "renderTo failed");
            checks.check(desktop.getWidth() == W && desktop.getHeight() == H,
                         "the desktop screenshot is " + desktop.getWidth() + "x" + desktop.getHeight());
            int differing = 0, worst = 0;
            for (int y = 0; y < H && desktop.getWidth() == W; ++y) {
                for (int x = 0; x < W; ++x) {
                    int argb = desktop.getRGB(x, y);
                    int at = (y * W + x) * 4;
                    int d = Math.max(Math.abs((pixels.get(at) & 0xff) - ((argb >> 16) & 0xff)),
                            Math.max(Math.abs((pixels.get(at + 1) & 0xff) - ((argb >> 8) & 0xff)),
                                     Math.abs((pixels.get(at + 2) & 0xff) - (argb & 0xff))));
                    worst = Math.max(worst, d);
                    if (d > CHANNEL_TOLERANCE) ++differing;
                }
            }
            System.out.println("pixels beyond the tolerance: " + differing + " of " + (W * H)
                               + ", largest channel difference " + worst);
            checks.check(differing <= MAX_DIFFERING_SHARE * W * H,
                         differing + " pixels differ from the desktop screenshot");
            refusals();
            turned();
            checks.check(GameLoop.stop(), "stop failed");
        } finally {
            try (Stream<Path> all = Files.walk(data)) {
                all.sorted(Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
            }
        }
        checks.finish();
    }
}
