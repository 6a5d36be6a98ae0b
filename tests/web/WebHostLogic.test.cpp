// The web host's plain logic: which finger plays, when the settings file counts as written,
// and that the page's std::rand() deals the desktop C library's sequence.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "host/web/DesktopRandom.h"
#include "host/web/FileWatch.h"
#include "host/web/FingerFilter.h"

namespace {

// One finger event and whether the filter is expected to let it through.
struct FingerStep {
    char what;  // 'd' down, 'm' move, 'u' up
    int finger;
    bool passes;
};

struct FingerCase {
    const char* name;
    std::vector<FingerStep> steps;
};

// The playing finger is remembered by its id. In the third case finger 2 was refused while finger
// 1 was down, and it stays refused after finger 1 lifts: only a new press on an empty screen can
// take over.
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
    for (const FingerCase& c : cases) {
        // A new filter for each case, so a finger left down in one cannot block the next.
        FingerFilter filter;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const FingerStep& s = c.steps[i];
            // Any letter other than 'd' and 'm' is played as a lift.
            bool passed = s.what == 'd'   ? filter.down(s.finger)
                          : s.what == 'm' ? filter.move(s.finger)
                                          : filter.up(s.finger);
            EXPECT_EQ(passed, s.passes) << c.name << ", step " << i;
        }
    }
}

class FileWatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name make the directory unique, so tests running side by side do not
        // see each other's files.
        dir_ = std::filesystem::temp_directory_path() /
               ("vg-filewatch-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left, since a leftover
        // settings file would spoil the check that nothing is there yet.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        file_ = (dir_ / "settings.json").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    void write(const std::string& path, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the caller asks for changes.
        std::ofstream(path, std::ios::trunc) << text;
    }
    std::filesystem::path dir_;
    std::string file_;
};

// Each check compares with the state at the check before it, so appearing, being replaced, being
// rewritten and being removed are each reported once and the next look is quiet.
TEST_F(FileWatchTest, EachWriteCountsOnceWhateverItsShape) {
    FileWatch watch(file_);
    EXPECT_FALSE(watch.changed()) << "nothing there yet";
    write(file_, "{}");
    EXPECT_TRUE(watch.changed()) << "the file appeared";
    EXPECT_FALSE(watch.changed()) << "a change counts once";
    // A crash-safe write: a new file renamed over the old one, same size, at once.
    std::string temp = file_ + ".tmp";
    // "{]" has two bytes like the "{}" it replaces, so size alone could not show this change. The
    // temporary file lies in the same directory, which keeps the rename within one file system.
    write(temp, "{]");
    std::filesystem::rename(temp, file_);
    EXPECT_TRUE(watch.changed()) << "a renamed-in file of the same size";
    // Grows the file from 2 bytes to 15 while it stays the same file, the opposite case to the
    // rename above.
    write(file_, "{\"sound\":false}");
    EXPECT_TRUE(watch.changed()) << "rewritten in place with another size";
    std::filesystem::remove(file_);
    EXPECT_TRUE(watch.changed()) << "removed";
    EXPECT_FALSE(watch.changed());
}

TEST(DesktopRandom, DealsTheSameSequenceAsTheDesktopCLibrary) {
    // The reference is this machine's own C library, which the desktop host uses.
    const unsigned seeds[] = {1, 0, 2, 77, 12345, 2147483647u, 4294967295u};
    for (unsigned seed : seeds) {
        DesktopRandom ours;
        // Seed 1 is left out on purpose: an unseeded generator has to match std::srand(1), which
        // is how the C library starts by default.
        if (seed != 1) ours.seed(seed);
        std::srand(seed);
        for (int i = 0; i < 20000; ++i) {
            int theirs = std::rand();
            // Both generators advance one draw per turn, so the first difference ends the test
            // instead of reporting thousands that follow from it.
            ASSERT_EQ(ours.next(), theirs) << "seed " << seed << ", draw " << i;
        }
    }
    // Code that scales by RAND_MAX needs the same upper limit on both hosts, not only the same
    // draws.
    EXPECT_EQ(DesktopRandom::kMax, RAND_MAX);
}

// Checks the default state against an explicit seed without the C library, so a failure here
// points at the starting state alone.
TEST(DesktopRandom, StartsAsIfSeededWithOne) {
    DesktopRandom fresh, seeded;
    seeded.seed(1);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(fresh.next(), seeded.next());
}

}  // namespace
