#include <gtest/gtest.h>

#include "host/common/LinkOpener.h"
#include "host/common/ParentalGate.h"

TEST(LinkOpener, OpensOnlyWebAndMailLinks) {
    struct Case {
        const char* url;
        bool openable;
    };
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
    for (int i = 0; i < 4; ++i)
        if (gate.getChoices()[i] == gate.getAnswer()) right = i;
    ASSERT_GE(right, 0);

    gate.press(right);
    gate.tick(1.0f);
    gate.release();  // let go too early: try again
    EXPECT_EQ(gate.getState(), ParentalGate::State::Waiting);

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
    gate.start(4);
    gate.press(-1);
    EXPECT_EQ(gate.getState(), ParentalGate::State::Failed);
}

TEST(ParentalGate, NamesTheNumberInWords) {
    ParentalGate gate;
    gate.start(11);
    const char* words[] = {"", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    EXPECT_NE(gate.getPrompt().find(words[gate.getAnswer()]), std::string::npos);
}
