// Every case ends its run of the game, so the next case in the same process starts as fresh
// as one in a process of its own.
#include <gtest/gtest.h>

#include "engine/RunState.h"

namespace {

class FreshRunPerCase : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { ge::RunState::current().tearDown(); }
};

const bool installed = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new FreshRunPerCase());
    return true;
}();

}  // namespace
