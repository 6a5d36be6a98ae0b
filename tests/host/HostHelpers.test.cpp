/*
 * Checks what stands between a child and an outside link: which addresses may be opened, the gate
 * of sums, and the launching of the opener program. The gate is driven only through start, press
 * and tick with fixed seeds and given time steps, so minutes of waiting cost no real time and the
 * results repeat. Two simulations measure how often random presses get through. The last test
 * starts real processes, with a script named xdg-open first on PATH, and reads /proc to see that
 * none is left unreaped.
 */
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "HostProcess.h"
#include "host/common/LinkOpener.h"
#include "host/common/ParentalGate.h"

TEST(LinkOpener, OpensOnlyWebAndMailLinks) {
    struct Case {
        const char* url;
        bool openable;
    };
    // The scheme decides, in either case of letters, but it is not enough alone: an https address
    // with a line break in it is refused too.
    const Case cases[] = {
        {"https://www.brindlefox.example/games", true},
        {"HTTP://example.com", true},
        {"mailto:?subject=hi", true},
        {"market://details?id=com.brindlefox.Other", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-h", false},
        {"https://example.com/\nsecond", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isOpenableLink(c.url), c.openable) << c.url;
}

namespace {

// The sum a grown-up reads off the gate: "a + b = ?" with two digits.
int sumShown(const std::string& question, bool& wellFormed) {
    int a = -1, b = -1;
    char tail[8] = {};
    // sscanf accepts any amount of white space, so the length of 9 pins the exact spacing, as in
    // "7 + 5 = ?". The limit of 7 characters leaves room for the terminating zero in tail. When
    // the scan fails the returned sum means nothing, so callers look at wellFormed first.
    wellFormed = std::sscanf(question.c_str(), "%d + %d = %7s", &a, &b, tail) == 3 &&
                 std::string(tail) == "?" && a >= 2 && a <= 9 && b >= 1 && b <= 9 &&
                 question.size() == 9;
    return a + b;
}

int indexOf(const std::vector<int>& choices, int value) {
    for (size_t i = 0; i < choices.size(); ++i)
        if (choices[i] == value) return int(i);
    return -1;
}

}  // namespace

TEST(ParentalGate, AsksSumsInDigitsAndOpensForTheirAnswers) {
    std::set<std::string> questions;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        ParentalGate gate;
        gate.start(seed);
        for (int sum = 0; sum < ParentalGate::kSums; ++sum) {
            bool wellFormed = false;
            // The answer is worked out from the text a player sees, not taken from getAnswer(), so
            // this also proves that the question and the buttons agree.
            const int answer = sumShown(gate.getQuestion(), wellFormed);
            ASSERT_TRUE(wellFormed) << gate.getQuestion();
            questions.insert(gate.getQuestion());
            const std::vector<int>& choices = gate.getChoices();
            ASSERT_EQ(choices.size(), 4u);
            EXPECT_EQ(std::set<int>(choices.begin(), choices.end()).size(), 4u) << "all differ";
            const int right = indexOf(choices, answer);
            ASSERT_GE(right, 0) << gate.getQuestion() << " has no button with its answer";
            EXPECT_EQ(gate.getState(), ParentalGate::State::Waiting);
            // The right press moves the gate on to its next sum, so question and choices are read
            // afresh on every round; after the last one the state is Passed.
            gate.press(right);
        }
        EXPECT_EQ(gate.getState(), ParentalGate::State::Passed) << "seed " << seed;
        EXPECT_FALSE(gate.isLocked());
    }
    // With 2 to 9 plus 1 to 9 there are 72 possible questions, of which more than 50 must turn up
    // over the 300 seeds.
    EXPECT_GT(questions.size(), 50u) << "the seed varies the sums";
}

TEST(ParentalGate, AWrongAnswerClosesAndShutsTheGateLongerEachTime) {
    ParentalGate gate;
    // The choices all differ, so when button 0 holds the answer button 1 cannot.
    auto wrongIndex = [&gate] { return gate.getChoices()[0] == gate.getAnswer() ? 1 : 0; };
    // The wait doubles from 30 s with each failure in a row and stops growing at 480 s, which is
    // why the last value stands twice.
    const float expected[] = {30.f, 60.f, 120.f, 240.f, 480.f, 480.f};
    for (float lock : expected) {
        gate.start(unsigned(lock * 7));
        gate.press(wrongIndex());
        EXPECT_EQ(gate.getState(), ParentalGate::State::Failed);
        EXPECT_FLOAT_EQ(gate.getLockLeft(), lock);
        // Half a second before the end the gate must still be shut, and the remaining half opens
        // it. These values are exact in a float, so no rounding blurs the edge.
        gate.tick(lock - 0.5f);
        EXPECT_TRUE(gate.isLocked());
        gate.tick(0.5f);
        EXPECT_FALSE(gate.isLocked());
    }
    // Right at last: the next wrong answer costs the first wait again.
    gate.start(5);
    for (int sum = 0; sum < ParentalGate::kSums; ++sum)
        gate.press(indexOf(gate.getChoices(), gate.getAnswer()));
    ASSERT_EQ(gate.getState(), ParentalGate::State::Passed);
    gate.start(6);
    gate.press(indexOf(gate.getChoices(), gate.getAnswer()));
    gate.press(wrongIndex());  // the second sum wrong fails the whole check
    EXPECT_EQ(gate.getState(), ParentalGate::State::Failed);
    EXPECT_FLOAT_EQ(gate.getLockLeft(), 30.f);
    // While shut, presses change nothing.
    gate.start(7);
    // The 30 s from the failure above are still running, as no tick has passed. Even the right
    // answer must not count.
    gate.press(indexOf(gate.getChoices(), gate.getAnswer()));
    EXPECT_EQ(gate.getSolved(), 0);
}

TEST(ParentalGate, ATapBesideTheButtonsClosesWithoutAWait) {
    ParentalGate gate;
    gate.start(4);
    // -1 and 4 are the nearest values on either side of the buttons 0 to 3. Both end the check as
    // Failed without starting a wait, so the next start works at once.
    gate.press(-1);
    EXPECT_EQ(gate.getState(), ParentalGate::State::Failed);
    EXPECT_FALSE(gate.isLocked());
    gate.start(5);
    gate.press(4);
    EXPECT_EQ(gate.getState(), ParentalGate::State::Failed);
    EXPECT_FALSE(gate.isLocked());
}

// Children who cannot read press buttons at random. One try passes only when both sums are
// hit: 1 in 16. The answer stands on every button as often, so that a child who always
// presses the same one does no better.
TEST(ParentalGate, RandomPressesPassOneTryInSixteen) {
    // The fixed seed gives the same presses on every run, so this test cannot fail by chance now
    // and then.
    std::mt19937 child(2024);
    const int tries = 200000;
    int passed = 0;
    int answerAt[4] = {};
    for (int t = 0; t < tries; ++t) {
        ParentalGate gate;
        // The multiplier is odd, so the product, wrapping at 32 bits, is different for every try
        // while neighbouring tries get seeds far apart.
        gate.start(unsigned(t) * 2654435761u);
        ++answerAt[indexOf(gate.getChoices(), gate.getAnswer())];
        while (gate.getState() == ParentalGate::State::Waiting) gate.press(int(child() % 4));
        passed += gate.getState() == ParentalGate::State::Passed;
    }
    // 1/16 is 0.0625, so the rate must lie between 0.0585 and 0.0665. Over 200000 tries the
    // standard error is about 0.0005, which leaves the margin wide enough for chance but not for a
    // changed rule.
    const double rate = double(passed) / tries;
    EXPECT_LE(rate, 1.0 / 16 + 0.004) << "random presses pass " << rate;
    EXPECT_GE(rate, 1.0 / 16 - 0.004) << "the simulation does not press as a child does";
    for (int count : answerAt) EXPECT_NEAR(double(count) / tries, 0.25, 0.01);
    std::printf("random presses passed %d of %d tries (%.4f)\n", passed, tries, rate);
}

// A child who presses on and on: one try as soon as the gate opens again (a tap on the link
// and a button each second). The waits hold such a child to a few tries.
TEST(ParentalGate, AChildPressingOnForMinutesRarelyGetsThrough) {
    std::mt19937 child(77);
    const int children = 20000;
    const float step = 0.5f;
    // One minute has room for 2 tries, at the start and after the 30 s wait: 1 - (15/16)^2 =
    // 0.121. Five minutes hold 4, with waits of 30, 60 and 120 s between them: 0.228. Ten minutes
    // hold 5, after a further 240 s: 0.276. The limits sit slightly above these, so shorter waits
    // that let in one more try would break them.
    const struct {
        float minutes;
        double atMost;  // 1 - (15/16)^tries that fit in the time
    } limits[] = {{1.f, 0.13}, {5.f, 0.235}, {10.f, 0.285}};
    for (const auto& limit : limits) {
        int through = 0;
        for (int c = 0; c < children; ++c) {
            ParentalGate gate;
            bool open = false;
            // Each child starts 7919 seeds after the one before and uses one per try, far fewer
            // than that, so no two children meet the same seed.
            unsigned seed = unsigned(c) * 7919u + 1u;
            for (float t = 0.f; t < limit.minutes * 60.f; t += step) {
                // Time passes on every step, before anything is pressed, so a wait runs down while
                // the child can do nothing else.
                gate.tick(step);
                if (!open) {
                    if (gate.isLocked()) continue;
                    gate.start(seed++);
                    // Opening the gate uses up this step, and the first press comes half a second
                    // later.
                    open = true;
                    continue;
                }
                gate.press(int(child() % 4));
                if (gate.getState() == ParentalGate::State::Passed) {
                    ++through;
                    break;
                }
                if (gate.getState() == ParentalGate::State::Failed) open = false;
            }
        }
        const double share = double(through) / children;
        EXPECT_LE(share, limit.atMost) << limit.minutes << " min";
        std::printf("pressing on for %.0f min: %.4f of children through\n", limit.minutes, share);
    }
}

namespace {

// Our children, by state: 'Z' for the ones that ended and were never reaped.
std::vector<char> childStates() {
    std::vector<char> states;
    DIR* proc = opendir("/proc");
    // When /proc cannot be opened the loop does not run and the result is empty.
    while (dirent* entry = proc ? readdir(proc) : nullptr) {
        std::ifstream in(std::string("/proc/") + entry->d_name + "/stat");
        std::string stat;
        // Entries that are not processes, and processes that ended since the folder was read, have
        // no readable stat line and are passed over.
        if (!std::getline(in, stat)) continue;
        // The program name stands in brackets and may itself hold spaces and brackets, so reading
        // starts after the last one: "12 (a) b) Z 7" gives state Z and parent 7.
        size_t close = stat.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        long parent = 0;
        if (std::sscanf(stat.c_str() + close + 1, " %c %ld", &state, &parent) == 2 &&
            parent == long(getpid()))
            states.push_back(state);
    }
    if (proc) closedir(proc);
    return states;
}

}  // namespace

TEST(LinkOpener, OpenedLinksLeaveNoZombieBehind) {
    std::string dir = scratchFolder();
    {
        // The inner block closes the file before it is run: the text is written out by then, and
        // Linux refuses to execute a file that is still open for writing.
        std::ofstream opener(dir + "/xdg-open");
        opener << "#!/bin/sh\necho \"$1\" >> " << dir << "/opened\n";
    }
    chmod((dir + "/xdg-open").c_str(), 0755);
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir + ":" + path).c_str(), 1);
    const std::vector<std::string> links = {"https://a.example/1", "mailto:?subject=two",
                                            "http://c.example/3 and more"};
    for (const std::string& link : links) EXPECT_TRUE(openLink(link)) << link;
    setenv("PATH", path.c_str(), 1);

    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    auto openedCount = [&] {
        std::ifstream in(dir + "/opened");
        int n = 0;
        for (std::string line; std::getline(in, line);) ++n;
        return n;
    };
    auto running = [] {
        int n = 0;
        for (char state : childStates()) n += state != 'Z';
        return n;
    };
    // Waits for three recorded links and for the children to end. Zombies do not count as running,
    // so they cannot hold up the loop and are left for the last check to find. The deadline keeps
    // a lost link from hanging the test.
    while ((openedCount() < 3 || running() > 0) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::vector<std::string> opened;
    std::ifstream in(dir + "/opened");
    for (std::string line; std::getline(in, line);) opened.push_back(line);
    std::vector<std::string> wanted = links;
    // The openers run side by side and may write their lines in any order, so both lists are
    // sorted before they are compared.
    std::sort(opened.begin(), opened.end());
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(opened, wanted);  // each link whole, as one argument
    std::vector<char> states = childStates();
    EXPECT_EQ(std::count(states.begin(), states.end(), 'Z'), 0);
}
