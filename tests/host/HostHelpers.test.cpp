#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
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
    // The scheme is compared without regard to case, and a mailto link needs no address. A leading
    // dash could be read as an option by the opening command, and a line break spoils even a link
    // with a good scheme.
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

TEST(ParentalGate, OpensOnlyAfterHoldingTheNamedNumber) {
    ParentalGate gate;
    gate.start(7);
    ASSERT_EQ(gate.getChoices().size(), 4u);
    int right = -1;
    // press takes a position among the choices, not the number itself, so the answer's position is
    // looked up first.
    for (int i = 0; i < 4; ++i)
        if (gate.getChoices()[i] == gate.getAnswer()) right = i;
    ASSERT_GE(right, 0);

    gate.press(right);
    gate.tick(1.0f);
    gate.release();  // let go too early: try again
    EXPECT_EQ(gate.getState(), ParentalGate::State::Waiting);

    // The early release must throw away the first second. If it were kept, this hold would stand
    // at 2.0 s after the next tick and have passed already; counted afresh it is 1.0 s, still
    // holding, and passes at 1.5 s.
    gate.press(right);
    gate.tick(1.0f);
    EXPECT_EQ(gate.getState(), ParentalGate::State::Holding);
    gate.tick(0.5f);
    EXPECT_EQ(gate.getState(), ParentalGate::State::Passed);
}

TEST(ParentalGate, AWrongNumberCloses) {
    ParentalGate gate;
    gate.start(3);
    int wrong = gate.getChoices()[0] == gate.getAnswer() ? 1 : 0;
    gate.press(wrong);
    EXPECT_EQ(gate.getState(), ParentalGate::State::Failed);
    // start also brings a failed gate back into play, and a position outside the choices counts as
    // a wrong number.
    gate.start(4);
    gate.press(-1);
    EXPECT_EQ(gate.getState(), ParentalGate::State::Failed);
}

TEST(ParentalGate, NamesTheNumberInWords) {
    ParentalGate gate;
    gate.start(11);
    // Each word sits at the index of its number, so the answer may not exceed 9.
    const char* words[] = {"",     "one", "two",   "three", "four",
                           "five", "six", "seven", "eight", "nine"};
    EXPECT_NE(gate.getPrompt().find(words[gate.getAnswer()]), std::string::npos);
}

namespace {

// Our children, by state: 'Z' for the ones that ended and were never reaped.
std::vector<char> childStates() {
    std::vector<char> states;
    DIR* proc = opendir("/proc");
    while (dirent* entry = proc ? readdir(proc) : nullptr) {
        std::ifstream in(std::string("/proc/") + entry->d_name + "/stat");
        std::string stat;
        // Entries that are not processes, and processes that ended since the listing, have no stat
        // line to read and are skipped.
        if (!std::getline(in, stat)) continue;
        // The program name stands in parentheses and may itself hold blanks or a ')', so the
        // fields are read from after the last one: "12 (a) b) S 1" leaves " S 1", the state and
        // the parent.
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
        std::ofstream opener(dir + "/xdg-open");
        // Only the first argument is recorded, so a link split at its blanks would show up cut
        // short.
        opener << "#!/bin/sh\necho \"$1\" >> " << dir << "/opened\n";
    }
    chmod((dir + "/xdg-open").c_str(), 0755);
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The folder goes in front, so this script is found before an installed xdg-open.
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
    // Both conditions are needed: a child can have written its line and still be running, and
    // would turn into a zombie only after the final count.
    while ((openedCount() < 3 || running() > 0) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::vector<std::string> opened;
    std::ifstream in(dir + "/opened");
    for (std::string line; std::getline(in, line);) opened.push_back(line);
    std::vector<std::string> wanted = links;
    // The openers may finish in any order, so both lists are sorted before they are compared.
    std::sort(opened.begin(), opened.end());
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(opened, wanted);  // each link whole, as one argument
    std::vector<char> states = childStates();
    EXPECT_EQ(std::count(states.begin(), states.end(), 'Z'), 0);
}
