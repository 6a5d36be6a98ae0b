import java.util.ArrayList;
import java.util.List;

/** Collects failed checks of a Java test program and ends it with their list. */
final class Checks {
    private final String name;
    private final List<String> failures = new ArrayList<>();

    Checks(String name) { this.name = name; }

    void check(boolean ok, String what) {
        if (!ok) failures.add(what);
    }

    /** Exits non-zero with the failures listed, or says the program passed. */
    void finish() {
        if (!failures.isEmpty()) {
            System.err.println(name + " failed: " + String.join("; ", failures));
            System.exit(1);
        }
        System.out.println(name + " passed");
    }

    static void onOtherThread(Runnable r) throws InterruptedException {
        Thread t = new Thread(r, "ui");
        t.start();
        t.join();
    }
}
