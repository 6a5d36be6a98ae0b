package com.brindlefox.VanityGlowParlor;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.Random;
import java.util.function.Consumer;
import java.util.function.LongSupplier;

/**
 * The grown-ups' check in front of every bridge method that leaves the app: the game's line
 * in its current language, then two sums in digits ("4 + 3 = ?"), each answered by choosing
 * the right number among four. Only two right answers run what the method asked. A wrong
 * answer shuts the check, which then rests 30 s, twice as long after each further wrong
 * answer up to 8 minutes; passing ends the doubling; closing it costs no wait. The app shows
 * it by setting asker; until it does, nothing leaves the app.
 */
public final class ParentalGate {
    /** What the app shows. Both are called on the game's frame thread: post to the UI thread. */
    public interface Asker {
        /** Shows the words and the sum with its buttons; reports the number, or null if closed. */
        void ask(String words, Sum sum, Consumer<Integer> chosen);

        /** The check rests after a wrong answer: a short note (a clock) in its place. */
        void resting(long millisLeft);
    }

    /** One sum: the first number 2 to 9, the second 1 to 9, and four buttons. */
    public static final class Sum {
        public final int first;
        public final int second;
        private final List<Integer> choices = new ArrayList<>();

        public Sum(Random from) {
            first = 2 + from.nextInt(8);
            second = 1 + from.nextInt(9);
            int answer = first + second;
            choices.add(answer);
            while (choices.size() < 4) {
                int near = answer - 3 + from.nextInt(7);
                if (near > 0 && !choices.contains(near)) choices.add(near);
            }
            Collections.shuffle(choices, from);
        }

        public String question() { return first + " + " + second + " = ?"; }

        public List<Integer> choices() { return Collections.unmodifiableList(choices); }

        public boolean isRight(Integer chosen) { return chosen != null && chosen == first + second; }
    }

    public static final String ENGLISH_WORDS = "For grown-ups: tap the right answer";
    public static final long FIRST_REST_MILLIS = 30_000;
    public static final long LONGEST_REST_MILLIS = 8 * 60_000;

    public static volatile Asker asker;
    /** The wall clock; a test turns it. */
    public static volatile LongSupplier clock = System::currentTimeMillis;

    private static final Object lock = new Object();
    private static final Random random = new Random();
    private static long restsUntil = 0;
    private static long nextRest = FIRST_REST_MILLIS;

    private ParentalGate() {}

    /**
     * Shows the check and runs leave once both sums are right. Returns at once: the bridge
     * method that calls this is on the game's frame thread, which must not wait.
     */
    public static void thenLeave(Runnable leave) {
        Asker a = asker;
        if (a == null) return;
        long left;
        synchronized (lock) {
            left = restsUntil - clock.getAsLong();
        }
        if (left > 0) {
            a.resting(left);
            return;
        }
        // The game's own words, in the language the child chose; read on the frame thread.
        String words = GameLoop.parentalGateText();
        ask(a, words == null || words.isEmpty() ? ENGLISH_WORDS : words, 2, leave);
    }

    private static void ask(Asker a, String words, int sumsLeft, Runnable leave) {
        Sum sum;
        synchronized (lock) {
            sum = new Sum(random);
        }
        a.ask(words, sum, chosen -> {
            if (chosen == null) return;  // closed beside the buttons: no wait
            if (!sum.isRight(chosen)) {
                rest();
            } else if (sumsLeft > 1) {
                ask(a, words, sumsLeft - 1, leave);
            } else {
                synchronized (lock) {
                    nextRest = FIRST_REST_MILLIS;
                }
                leave.run();
            }
        });
    }

    private static void rest() {
        synchronized (lock) {
            restsUntil = clock.getAsLong() + nextRest;
            nextRest = Math.min(nextRest * 2, LONGEST_REST_MILLIS);
        }
    }
}
