import com.brindlefox.VanityGlowParlor.ADManager;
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

    /** The bridge's answers of a phone set to English in the US with a 50 pt banner. */
    static void answerAsAnEnglishPhone() {
        ADManager.observer = (method, argument) -> {
            switch (method) {
                case "getLanguage": return "en";
                case "getCountry": return "US";
                case "getBannerHeight": return "50";
                default: return null;
            }
        };
    }

    static void onOtherThread(Runnable r) throws InterruptedException {
        Thread t = new Thread(r, "ui");
        t.start();
        t.join();
    }
}
