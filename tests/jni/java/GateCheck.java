import com.brindlefox.VanityGlowParlor.ADManager;
import com.brindlefox.VanityGlowParlor.ParentalGate;
import java.util.HashSet;
import java.util.List;
import java.util.Random;
import java.util.Set;

/**
 * The sample bridge's grown-up gate: every method that leaves the app asks a sum first and
 * leaves only on the right number; a wrong number or a closed gate leaves nothing behind.
 */
public class GateCheck {
    static final Checks checks = new Checks("gate check");
    static final StringBuffer calls = new StringBuffer();
    static final Runnable[] LEAVING = {
        ADManager::showCommon, ADManager::onCommon, () -> ADManager.onOpenOther("market://x"),
        ADManager::onYinSiZhengCe, ADManager::sendEmailPrintScreen,
    };

    /** Answers every gate with the right number, a wrong one, or by closing it. */
    static void answerWith(String how) {
        ParentalGate.asker = (gate, chosen) -> {
            List<Integer> choices = gate.choices();
            Integer pick = null;
            for (Integer c : choices) {
                if (how.equals("right") == gate.isRight(c)) pick = c;
            }
            chosen.accept(how.equals("closed") ? null : pick);
        };
    }

    public static void main(String[] args) {
        ADManager.observer = (method, argument) -> {
            calls.append(method).append('\n');
            return null;
        };
        Random random = new Random(7);
        for (int i = 0; i < 500; ++i) {
            ParentalGate gate = new ParentalGate(random);
            List<Integer> choices = gate.choices();
            Set<Integer> distinct = new HashSet<>(choices);
            long right = choices.stream().filter(gate::isRight).count();
            checks.check(choices.size() == 4 && distinct.size() == 4, "choices " + choices);
            checks.check(right == 1, gate.question() + " has " + right + " right choices");
            checks.check(gate.question().matches("Grown-ups only: what is [2-9] \\+ [2-9]\\?"),
                         gate.question());
        }
        ParentalGate.asker = null;
        for (Runnable leaving : LEAVING) leaving.run();
        checks.check(calls.indexOf("left ") < 0, "something left with no gate shown: " + calls);
        for (String how : new String[] {"wrong", "closed"}) {
            answerWith(how);
            calls.setLength(0);
            for (Runnable leaving : LEAVING) leaving.run();
            checks.check(calls.indexOf("left ") < 0, "left on a " + how + " gate: " + calls);
        }
        answerWith("right");
        calls.setLength(0);
        for (Runnable leaving : LEAVING) leaving.run();
        for (String method : new String[] {"showCommon", "onCommon", "onOpenOther",
                                           "onYinSiZhengCe", "sendEmailPrintScreen"})
            checks.check(calls.indexOf(method + "\nleft " + method + "\n") >= 0,
                         method + " did not leave after the right answer: " + calls);
        checks.finish();
    }
}
