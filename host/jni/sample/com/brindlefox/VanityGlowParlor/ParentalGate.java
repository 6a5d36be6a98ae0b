package com.brindlefox.VanityGlowParlor;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.Random;

/**
 * The grown-up gate in front of every bridge method that leaves the app: a small sum such
 * as "What is 7 + 5?", answered by choosing the right number among four. Only the right
 * number runs what was asked; a wrong one or a closed gate drops it. The app shows the
 * question (an AlertDialog on the UI thread, with the four numbers as buttons) by setting
 * asker; until it does, nothing leaves the app.
 */
public final class ParentalGate {
    /**
     * Shows the question and reports the number chosen, or null when the gate is closed.
     * Called on the game's frame thread: post the dialog to the UI thread and return.
     */
    public interface Asker {
        void ask(ParentalGate question, java.util.function.Consumer<Integer> chosen);
    }

    public static volatile Asker asker;
    private static final Random random = new Random();

    private final int first;
    private final int second;
    private final List<Integer> choices = new ArrayList<>();

    /** A new sum of two numbers from 2 to 9, with the answer and three others near it. */
    public ParentalGate(Random from) {
        first = 2 + from.nextInt(8);
        second = 2 + from.nextInt(8);
        int answer = first + second;
        choices.add(answer);
        while (choices.size() < 4) {
            int near = answer - 4 + from.nextInt(9);
            if (near > 0 && !choices.contains(near)) choices.add(near);
        }
        Collections.shuffle(choices, from);
    }

    public String question() { return "Grown-ups only: what is " + first + " + " + second + "?"; }

    public List<Integer> choices() { return Collections.unmodifiableList(choices); }

    public boolean isRight(Integer chosen) { return chosen != null && chosen == first + second; }

    /**
     * Asks a new sum and runs leave only on the right answer. Returns at once: the bridge
     * method that calls this is on the game's frame thread, which must not wait.
     */
    public static void thenLeave(Runnable leave) {
        Asker a = asker;
        if (a == null) return;
        ParentalGate gate;
        synchronized (random) {
            gate = new ParentalGate(random);
        }
        a.ask(gate, chosen -> {
            if (gate.isRight(chosen)) leave.run();
        });
    }
}
