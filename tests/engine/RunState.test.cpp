// The run's owner: what it made goes at tear-down, the last made first, after the steps that
// let go of the stage; what a destructor asks for again is made and ended too; the next
// look-up after a tear-down builds afresh.
#include "engine/RunState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> events;

template <int N>
struct Part {
    Part() { events.push_back("make " + std::to_string(N)); }
    ~Part() { events.push_back("end " + std::to_string(N)); }
    int value = 0;
};

template <int N>
Part<N>* part(ge::RunState& run) {
    return run.get<Part<N>>([] { return new Part<N>(); }, [](Part<N>* p) { delete p; });
}

class RunStateTest : public ::testing::Test {
  protected:
    void SetUp() override { events.clear(); }
    ge::RunState run;
};

TEST_F(RunStateTest, EndsTheLastMadeFirstAfterItsSteps) {
    part<1>(run);
    part<2>(run);
    EXPECT_EQ(part<1>(run), part<1>(run));
    run.addTearDownStep([] { events.push_back("step a"); });
    run.addTearDownStep([] { events.push_back("step b"); });
    events.clear();
    run.tearDown();
    EXPECT_EQ(events, (std::vector<std::string>{"step b", "step a", "end 2", "end 1"}));
    EXPECT_EQ(run.getInstanceCount(), 0u);
    EXPECT_EQ(run.getEndedRuns(), 1u);
}

TEST_F(RunStateTest, ALookUpAfterTearDownMakesAFreshOne) {
    part<1>(run)->value = 7;
    run.tearDown();
    EXPECT_EQ(run.find<Part<1>>(), nullptr);
    EXPECT_EQ(part<1>(run)->value, 0);
    // Steps of the ended run do not run again.
    run.tearDown();
    EXPECT_EQ(events, (std::vector<std::string>{"make 1", "end 1", "make 1", "end 1"}));
}

TEST_F(RunStateTest, WhatADestructorAsksForAgainIsMadeAndEndedToo) {
    // Made first, so ended last: its end asks for the one ended before it.
    struct Asker {
        ge::RunState* run;
        ~Asker() { part<2>(*run)->value = 1; }
    };
    run.get<Asker>([this] { return new Asker{&run}; }, [](Asker* a) { delete a; });
    part<2>(run);
    events.clear();
    run.tearDown();
    EXPECT_EQ(events, (std::vector<std::string>{"end 2", "make 2", "end 2"}));
    EXPECT_EQ(run.getInstanceCount(), 0u);
    EXPECT_EQ(run.find<Part<2>>(), nullptr);
}

TEST_F(RunStateTest, AnInstanceStillAnswersWhileItEnds) {
    struct SelfAsker {
        ge::RunState* run;
        bool* seen;
        ~SelfAsker() { *seen = run->find<SelfAsker>() == this; }
    };
    bool seen = false;
    run.get<SelfAsker>([&] { return new SelfAsker{&run, &seen}; }, [](SelfAsker* s) { delete s; });
    run.tearDown();
    EXPECT_TRUE(seen);
}

TEST_F(RunStateTest, ReadyMayAskForTheOneBeingMade) {
    Part<3>* seenByReady = nullptr;
    Part<3>* made = run.get<Part<3>>([] { return new Part<3>(); }, [](Part<3>* p) { delete p; },
                                     [&](Part<3>*) { seenByReady = part<3>(run); });
    EXPECT_EQ(seenByReady, made);
    EXPECT_EQ(run.getInstanceCount(), 1u);
}

}  // namespace
