// The run's source of chance deals what this machine's C library deals for the same seed, its
// helpers draw exactly as the game's old `rand() % n` did, and a new run starts it afresh.
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/RunState.h"

namespace {

std::vector<int> fromTheCLibrary(unsigned seed, int count) {
    std::srand(seed);
    std::vector<int> drawn;
    for (int i = 0; i < count; ++i) drawn.push_back(std::rand());
    return drawn;
}

std::vector<int> fromOurs(ge::Random& random, int count) {
    std::vector<int> drawn;
    for (int i = 0; i < count; ++i) drawn.push_back(random.next());
    return drawn;
}

#ifdef __GLIBC__
TEST(Random, DealsWhatTheCLibraryDealsForEverySeed) {
    ASSERT_EQ(ge::Random::kMax, RAND_MAX);
    // 0 stands for 1; seeds past 2^31 start the sequence from a negative word.
    const uint32_t seeds[] = {0u,          1u,          2u,          7u,
                              1234u,       20261222u,   127773u,     2147483646u,
                              2147483647u, 2147483648u, 3000000000u, 4294967295u};
    for (uint32_t seed : seeds) {
        ge::Random ours(seed);
        EXPECT_EQ(fromOurs(ours, 5000), fromTheCLibrary(seed, 5000)) << "seed " << seed;
    }
}

TEST(Random, StartsAsTheCLibraryDoesUnseededAndSeedsAgainFromTheTop) {
    ge::Random fresh;
    EXPECT_EQ(fromOurs(fresh, 1000), fromTheCLibrary(1, 1000));
    fresh.seed(99);
    EXPECT_EQ(fromOurs(fresh, 1000), fromTheCLibrary(99, 1000));
}

TEST(Random, BelowAndUnitDrawAsTheGameDidFromTheCLibrary) {
    ge::Random ours(7);
    std::srand(7);
    for (int n : {1, 2, 3, 4, 10, 768, 1024, 1000003}) {
        for (int i = 0; i < 200; ++i) {
            ASSERT_EQ(ours.below(n), std::rand() % n) << "below " << n;
            ASSERT_EQ(ours.unit(), float(std::rand()) / float(RAND_MAX));
        }
    }
}
#endif

TEST(Random, AnEmptyRangeGivesZeroWithoutADraw) {
    ge::Random drawn(5), untouched(5);
    EXPECT_EQ(drawn.below(0), 0);
    EXPECT_EQ(drawn.below(-3), 0);
    EXPECT_EQ(drawn.next(), untouched.next());
}

TEST(Random, ANewRunStartsTheSequenceAgain) {
    ge::Random reference;
    const std::vector<int> first = fromOurs(reference, 50);
    ge::RunState& run = ge::RunState::current();
    run.tearDown();
    EXPECT_EQ(fromOurs(ge::Random::current(), 50), first);
    EXPECT_EQ(&ge::Random::current(), &ge::Random::current());
    run.tearDown();
    EXPECT_EQ(fromOurs(ge::Random::current(), 50), first);
    // A run seeded otherwise goes back to the fresh start too.
    ge::Random::current().seed(42);
    run.tearDown();
    EXPECT_EQ(fromOurs(ge::Random::current(), 50), first);
    run.tearDown();
}

}  // namespace
