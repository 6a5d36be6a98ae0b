// The web host's plain logic: which finger plays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/web/FingerFilter.h"

namespace {

// One touch event in a scripted sequence: the kind of event, the finger's id, and whether the
// filter should let it through.
struct FingerStep {
    char what;  // 'd' down, 'm' move, 'u' up
    int finger;
    bool passes;
};

// A named script for one screen. The name goes into the failure message, since all scripts run
// inside a single test.
struct FingerCase {
    const char* name;
    std::vector<FingerStep> steps;
};

TEST(FingerFilter, OnlyTheFirstFingerDownPlaysUntilItLifts) {
    const FingerCase cases[] = {
        {"one finger", {{'d', 7, true}, {'m', 7, true}, {'u', 7, true}}},
        {"a second finger is ignored while the first is down",
         {{'d', 1, true},
          {'d', 2, false},
          {'m', 2, false},
          {'m', 1, true},
          {'u', 2, false},
          {'u', 1, true}}},
        {"a finger already down when the first lifts stays ignored",
         {{'d', 1, true}, {'d', 2, false}, {'u', 1, true}, {'m', 2, false}, {'u', 2, false}}},
        {"the next finger on an empty screen plays",
         {{'d', 1, true},
          {'u', 1, true},
          {'d', 2, true},
          {'m', 2, true},
          {'m', 1, false},
          {'u', 2, true}}},
        {"moves and lifts without a press are ignored", {{'m', 3, false}, {'u', 3, false}}},
        {"a lifted finger's late move is ignored",
         {{'d', 4, true}, {'u', 4, true}, {'m', 4, false}, {'u', 4, false}}},
    };
    // The scripts cover the handover as well as the claim: in d1, d2, u1, m2 the last move must
    // fail, because finger 2 went down while finger 1 was playing.
    for (const FingerCase& c : cases) {
        // A fresh filter for each script, so a finger left down by one cannot decide the next.
        FingerFilter filter;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const FingerStep& s = c.steps[i];
            bool passed = s.what == 'd'   ? filter.down(s.finger)
                          : s.what == 'm' ? filter.move(s.finger)
                                          : filter.up(s.finger);
            // EXPECT rather than ASSERT, so the later steps and scripts still report.
            EXPECT_EQ(passed, s.passes) << c.name << ", step " << i;
        }
    }
}

}  // namespace
