import com.brindlefox.VanityGlowParlor.ADManager;
import com.brindlefox.VanityGlowParlor.ParentalGate;
import java.io.File;
import java.util.HashSet;
import java.util.List;
import java.util.Random;
import java.util.function.Consumer;

/**
 * The sample bridge's grown-ups' check: every method that leaves the app shows two sums and
 * leaves only after both are right; a wrong answer leaves nothing and rests the check, 30 s
 * and then twice as long each time up to 8 minutes; closing it costs no wait.
 * Argument: the library (the check asks it for its words).
 */
public class GateCheck {
    static final Checks checks = new Checks("gate check");
    static final StringBuffer calls = new StringBuffer();
    static final Runnable[] LEAVING = {
        ADManager::showCommon, ADManager::onCommon, () -> ADManager.onOpenOther("market://x"),
        ADManager::onYinSiZhengCe, ADManager::sendEmailPrintScreen,
    };
    static final String[] NAMES = {
        "showCommon", "onCommon", "onOpenOther", "onYinSiZhengCe", "sendEmailPrintScreen",
    };
    static long now = 1_000_000;
    static int asked, rested;
    static String lastWords;

    /** Answers each sum in turn: 'r' right, 'w' wrong, 'c' closed; past the end, right. */
    static void answerWith(String plan) {
        int[] next = {0};
        ParentalGate.asker = new ParentalGate.Asker() {
            @Override
            public void ask(String words, ParentalGate.Sum sum, Consumer<Integer> chosen) {
                ++asked;
                lastWords = words;
                char how = next[0] < plan.length() ? plan.charAt(next[0]) : 'r';
                ++next[0];
                Integer pick = null;
                for (Integer c : sum.choices()) {
                    if ((how == 'r') == sum.isRight(c)) pick = c;
                }
                chosen.accept(how == 'c' ? null : pick);
            }

            @Override
            public void resting(long millisLeft) { ++rested; }
        };
    }

    static boolean leftAfter(Runnable leaving) {
        calls.setLength(0);
        leaving.run();
        return calls.indexOf("left ") >= 0;
    }

    public static void main(String[] args) {
        System.load(new File(args[0]).getAbsolutePath());
        ADManager.observer = (method, argument) -> {
            calls.append(method).append('\n');
            return null;
        };
        ParentalGate.clock = () -> now;
        Random random = new Random(7);
        for (int i = 0; i < 2000; ++i) {
            ParentalGate.Sum sum = new ParentalGate.Sum(random);
            List<Integer> choices = sum.choices();
            int answer = sum.first + sum.second;
            long right = choices.stream().filter(sum::isRight).count();
            boolean near = choices.stream().allMatch(c -> c > 0 && Math.abs(c - answer) <= 3);
            checks.check(choices.size() == 4 && new HashSet<>(choices).size() == 4 && near,
                         sum.question() + " offers " + choices);
            checks.check(right == 1, sum.question() + " has " + right + " right choices");
            checks.check(sum.first >= 2 && sum.first <= 9 && sum.second >= 1 && sum.second <= 9
                             && sum.question().equals(sum.first + " + " + sum.second + " = ?"),
                         sum.question());
        }
        ParentalGate.asker = null;
        for (Runnable leaving : LEAVING) checks.check(!leftAfter(leaving), "left with no check shown");

        // Both sums right: each method leaves, once, after two sums, with the game's words
        // (the game is not running here, so the English line).
        answerWith("");
        for (int m = 0; m < LEAVING.length; ++m) {
            asked = 0;
            calls.setLength(0);
            LEAVING[m].run();
            checks.check(calls.indexOf(NAMES[m] + "\nleft " + NAMES[m] + "\n") >= 0,
                         NAMES[m] + " did not leave after two right sums: " + calls);
            checks.check(asked == 2, NAMES[m] + " asked " + asked + " sums");
        }
        checks.check(ParentalGate.ENGLISH_WORDS.equals(lastWords), "the words were " + lastWords);

        // Closed: no leaving and no wait.
        answerWith("c");
        checks.check(!leftAfter(LEAVING[0]), "left on a closed check");
        answerWith("rc");
        checks.check(!leftAfter(LEAVING[1]), "left with the second sum closed");
        rested = 0;
        answerWith("");
        checks.check(leftAfter(LEAVING[2]) && rested == 0, "a closed check made the next one wait");

        // Wrong: no leaving, then rests of 30 s, 60 s, ... 8 min; passing ends the doubling.
        long[] rests = {30_000, 60_000, 120_000, 240_000, 480_000, 480_000};
        for (long rest : rests) {
            answerWith("rw");
            checks.check(!leftAfter(LEAVING[3]), "left after a wrong second sum");
            rested = 0;
            answerWith("");
            now += rest - 1;
            checks.check(!leftAfter(LEAVING[3]) && rested == 1, "asked again within " + rest + " ms");
            now += 1;
        }
        checks.check(leftAfter(LEAVING[4]), "never asked again after the rest");
        answerWith("w");
        checks.check(!leftAfter(LEAVING[0]), "left after a wrong first sum");
        now += 30_000;
        answerWith("");
        checks.check(leftAfter(LEAVING[0]), "passing did not end the doubling");
        checks.finish();
    }
}
