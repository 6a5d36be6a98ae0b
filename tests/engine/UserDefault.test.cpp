/*
 * Exercises the settings store and the atomic file write beneath it against real files in the temp
 * folder. Most tests set values or plant file contents, call reload() to play the part of a
 * restart, then compare what the getters return with what is on disk. A write goes to a ".tmp"
 * file beside the target and is then renamed over it, and several tests stop or break it between
 * those steps. The store is a single shared instance, so the fixture points it at a clean path
 * before each test.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/AtomicFile.h"
#include "engine/UserDefault.h"

using namespace ge;

namespace {

class UserDefaultTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side from sharing one settings
        // file.
        path = testing::TempDir() + "ge_settings_" + std::to_string(::getpid()) + ".json";
        std::remove(path.c_str());
        // Both files must be gone before setFilePath, or leftovers of an earlier test would count
        // as stored settings.
        std::remove((path + ".tmp").c_str());
        settings = UserDefault::getInstance();
        settings->setFilePath(path);
    }
    void TearDown() override {
        std::remove(path.c_str());
        std::remove((path + ".tmp").c_str());
    }
    // Returns the exact bytes of the file, or an empty string when it cannot be opened, so a
    // missing file shows as a failed comparison.
    std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string path;
    UserDefault* settings = nullptr;
};

}  // namespace

TEST_F(UserDefaultTest, TypedValuesSurviveARestart) {
    EXPECT_TRUE(settings->getBoolForKey("sound_flag", true));  // nothing stored yet
    settings->setBoolForKey("sound_flag", false);
    settings->setIntegerForKey("level", 4);
    settings->setFloatForKey("volume", 0.5f);
    settings->setStringForKey("name", "Lulu \"the\" star");
    settings->reload();
    EXPECT_FALSE(settings->getBoolForKey("sound_flag", true));
    EXPECT_EQ(settings->getIntegerForKey("level"), 4);
    EXPECT_FLOAT_EQ(settings->getFloatForKey("volume"), 0.5f);
    EXPECT_EQ(settings->getStringForKey("name"), "Lulu \"the\" star");
    EXPECT_EQ(settings->getIntegerForKey("missing", 9), 9);
    EXPECT_EQ(settings->getIntegerForKey("name", 3), 3);  // wrong kind reads as default
}

TEST_F(UserDefaultTest, CorruptFileReadsAsDefaultsAndIsLeftAloneUntilASet) {
    // The unnamed stream is closed at the end of the statement, so the text is on disk before
    // reload() reads it.
    std::ofstream(path) << "{\"sound_flag\": fal";
    settings->reload();
    EXPECT_TRUE(settings->getBoolForKey("sound_flag", true));
    EXPECT_EQ(read(path), "{\"sound_flag\": fal");
    settings->setBoolForKey("sound_flag", false);
    settings->reload();
    EXPECT_FALSE(settings->getBoolForKey("sound_flag", true));
}

TEST_F(UserDefaultTest, CrashBetweenWriteAndRenameKeepsTheOldSettings) {
    settings->setIntegerForKey("level", 2);
    std::string before = read(path);
    // The new contents reach the temp file, then the process "dies" before the rename.
    bool reachedRename = false;
    // The callback runs after the temp file is written and before the rename. Returning false
    // abandons the write there, which leaves the temp file behind and the target as it was.
    EXPECT_FALSE(writeFileAtomically(path, "{\"level\": 3}", [&] {
        reachedRename = true;
        return false;
    }));
    EXPECT_TRUE(reachedRename);
    EXPECT_EQ(read(path + ".tmp"), "{\"level\": 3}");
    EXPECT_EQ(read(path), before);
    settings->reload();
    EXPECT_EQ(settings->getIntegerForKey("level"), 2);
    // The next set after the restart writes through the stale temp file.
    settings->setIntegerForKey("level", 5);
    settings->reload();
    EXPECT_EQ(settings->getIntegerForKey("level"), 5);
}

TEST_F(UserDefaultTest, UnwritableFolderFailsWithoutHarm) {
    EXPECT_FALSE(writeFileAtomically("/no/such/folder/settings.json", "{}"));
    settings->setFilePath("/no/such/folder/settings.json");
    settings->setIntegerForKey("level", 1);  // kept in memory for this run
    EXPECT_EQ(settings->getIntegerForKey("level"), 1);
}

TEST_F(UserDefaultTest, HandEditedValuesOfOtherKindsAreReadSafely) {
    // Numbers beyond the int range are clamped to its ends, 7.9 loses its fraction and reads as 7,
    // and a non-zero number counts as true. Text has no float reading here, so "s" gives the
    // caller's 2.
    std::ofstream(path) << R"({"big": 1e300, "neg": -1e300, "n": 7.9, "flag": 1, "s": "x"})";
    settings->reload();
    EXPECT_EQ(settings->getIntegerForKey("big"), INT_MAX);
    EXPECT_EQ(settings->getIntegerForKey("neg"), INT_MIN);
    EXPECT_EQ(settings->getIntegerForKey("n"), 7);
    EXPECT_TRUE(settings->getBoolForKey("flag"));
    EXPECT_FLOAT_EQ(settings->getFloatForKey("s", 2.f), 2.f);
}

TEST_F(UserDefaultTest, DeeplyNestedFileReadsAsDefaults) {
    // A parser that recursed once per bracket would need 200000 nested calls and could run out of
    // stack, which would end the whole test run.
    std::ofstream(path) << std::string(200000, '[');
    settings->reload();
    EXPECT_EQ(settings->getIntegerForKey("level", 3), 3);
}

TEST_F(UserDefaultTest, ATempFileLeftByAKillIsRemovedAtStart) {
    settings->setIntegerForKey("level", 2);
    std::ofstream(path + ".tmp") << "{\"level\": 3, \"half";  // the kill came mid-write
    settings->reload();
    EXPECT_EQ(settings->getIntegerForKey("level"), 2);
    EXPECT_FALSE(std::ifstream(path + ".tmp").good()) << "the stale temp file is still there";
    EXPECT_EQ(read(path), "{\"level\":2}");
}

TEST_F(UserDefaultTest, AFailedWriteLogsTheSystemsReason) {
    // A folder where the settings file should be: the rename cannot replace it.
    const std::string folder =
        testing::TempDir() + "ge_settings_folder_" + std::to_string(::getpid());
    // A folder left by an earlier run with the same process id is accepted too, hence EEXIST.
    ASSERT_EQ(::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST, true);
    ASSERT_TRUE(std::ofstream(folder + "/inside").good());
    const struct {
        const char* what;
        std::string path;
        int error;
    } cases[] = {
        {"missing folder", "/no/such/folder/settings.json", ENOENT},
        {"a folder in the way", folder, EISDIR},
    };
    for (const auto& c : cases) {
        // Capture is started and ended within each case, so a message from one case cannot satisfy
        // the check of the next.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(writeFileAtomically(c.path, "{}")) << c.what;
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(std::strerror(c.error)), std::string::npos) << c.what << ": " << log;
        EXPECT_FALSE(std::ifstream(c.path + ".tmp").good()) << c.what << ": temp file left";
    }
    // The file goes first because rmdir removes only an empty folder.
    std::remove((folder + "/inside").c_str());
    ::rmdir(folder.c_str());
}

TEST_F(UserDefaultTest, BooleansStoredAsTextReadTrueOnlyForTrue) {
    // Each default is the opposite of the expected result, so a getter that fell back to the
    // default would fail every row. For example, "yes" with default true must read false.
    const struct {
        const char* stored;  // the JSON value as a hand or an older build wrote it
        bool defaultValue;
        bool read;
    } cases[] = {
        {"\"true\"", false, true}, {"\"false\"", true, false}, {"\"\"", true, false},
        {"\"yes\"", true, false},  {"true", false, true},      {"0", true, false},
    };
    for (const auto& c : cases) {
        std::ofstream(path) << "{\"sound_flag\": " << c.stored << "}";
        settings->reload();
        EXPECT_EQ(settings->getBoolForKey("sound_flag", c.defaultValue), c.read) << c.stored;
        EXPECT_EQ(settings->getBoolForKey("missing", c.defaultValue), c.defaultValue) << c.stored;
    }
}

namespace {

// One start with the settings path taken by something that is not a file: the read must
// give defaults at once, in bounded memory, and the write that follows must leave the
// thing in place. Run in a child process, where a hang, a throw or a runaway allocation
// ends the child and shows as a failed case instead of taking the test run down with it.
void startAndStoreOnce(const std::string& path) {
#if !defined(__SANITIZE_ADDRESS__)
    // Caps the address space at 1 GiB (1 << 30 bytes), so endless reading fails to allocate
    // instead of eating the machine's memory. AddressSanitizer reserves far more address space
    // than that, so the cap is left out under it.
    const rlimit memory{size_t(1) << 30, size_t(1) << 30};
    setrlimit(RLIMIT_AS, &memory);
#endif
    // If the read hangs, SIGALRM ends the child after 10 seconds, and death by signal does not
    // match the expected exit code 0.
    alarm(10);
    try {
        UserDefault* settings = UserDefault::getInstance();
        settings->setFilePath(path);
        const bool defaults = settings->getIntegerForKey("level", 7) == 7 &&
                              settings->getBoolForKey("sound_flag", true);
        settings->setIntegerForKey("level", 3);  // stays in memory for this run
        // _Exit leaves at once without running exit handlers or static destructors, which belong
        // to the parent's test run. Code 0 means defaults were read and the new value was kept, 1
        // a wrong value, 2 an exception.
        std::_Exit(defaults && settings->getIntegerForKey("level") == 3 ? 0 : 1);
    } catch (...) {
        std::_Exit(2);
    }
}

}  // namespace

TEST_F(UserDefaultTest, APathThatIsNotAFileReadsAsDefaultsAndIsLeftAsItWas) {
    // Forked as things stand (not re-run): the child must meet the parent's path.
    testing::FLAGS_gtest_death_test_style = "fast";
    const std::string folder = path + ".folder", inside = folder + "/keep";
    // Each case pairs a way to put something at the path with a check, made in the parent after
    // the child has ended, of what is there.
    const struct {
        const char* what;
        std::function<void()> make;
        std::function<bool()> asItShouldBe;
    } cases[] = {
        {"a folder",
         [&] {
             ::mkdir(path.c_str(), 0700);
             std::ofstream(path + "/keep") << "the user's";
         },
         [&] { return read(path + "/keep") == "the user's"; }},
        {"a link to /dev/zero", [&] { ::symlink("/dev/zero", path.c_str()); },
         [&] {
             // readlink adds no terminating zero, so the buffer starts zeroed and its last byte is
             // kept out of reach.
             char target[64] = {};
             return ::readlink(path.c_str(), target, sizeof target - 1) > 0 &&
                    std::string(target) == "/dev/zero";
         }},
        {"a pipe with no writer", [&] { ::mkfifo(path.c_str(), 0600); },
         [&] {
             // lstat looks at the path itself without opening it; opening a pipe that has no
             // writer for reading would block.
             struct stat st {};
             return ::lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
         }},
        {"a link to a folder",
         [&] {
             ::mkdir(folder.c_str(), 0700);
             std::ofstream(inside) << "the user's";
             ::symlink(folder.c_str(), path.c_str());
         },
         [&] { return read(inside) == "the user's"; }},
        // A regular file, too big to be settings: unread, and replaced by the next set.
        {"a file of 2 MB", [&] { std::ofstream(path) << std::string(2u << 20, ' ') << "{}"; },
         [&] { return read(path) == "{\"level\":3}"; }},
    };
    for (const auto& c : cases) {
        // Must come before the fork below: the child shares the file system with the parent, while
        // its changes to the settings object stay in the child.
        c.make();
        EXPECT_EXIT(startAndStoreOnce(path), testing::ExitedWithCode(0), "") << c.what;
        EXPECT_TRUE(c.asItShouldBe()) << c.what << ": not as the user left it";
        // One clean-up serves every case, and calls that do not apply simply fail. The contents go
        // before their folder, and the link before the folder it points to, so the next case finds
        // the path free.
        std::remove((path + "/keep").c_str());
        ::rmdir(path.c_str());
        std::remove(path.c_str());
        std::remove(inside.c_str());
        ::rmdir(folder.c_str());
    }
}

TEST_F(UserDefaultTest, EachWriteIsHeardOnceWithWhatTheFileNowHolds) {
    struct Heard {
        std::string path, text, onDisk;
    };
    std::vector<Heard> heard;
    settings->setWriteListener([&](const std::string& file, const std::string& text) {
        // The file is read inside the callback, so onDisk records what it held when the notice
        // came, not after later writes.
        heard.push_back({file, text, read(file)});
    });
    EXPECT_TRUE(settings->getBoolForKey("sound_flag", true));
    settings->reload();
    EXPECT_TRUE(heard.empty()) << "reads and reloads write nothing";

    settings->setBoolForKey("sound_flag", false);
    settings->setIntegerForKey("level", 3);
    settings->setBoolForKey("sound_flag", false);  // the same value is written again
    settings->flush();
    // Three sets and one flush make four notices; the repeated value and the flush are not
    // skipped.
    ASSERT_EQ(heard.size(), 4u);
    for (const Heard& h : heard) {
        EXPECT_EQ(h.path, path);
        EXPECT_EQ(h.text, h.onDisk) << "heard once the file holds it";
    }
    EXPECT_EQ(heard[0].text, R"({"sound_flag":false})");
    EXPECT_EQ(heard[3].text, R"({"level":3,"sound_flag":false})");

    // A write that never reached the file is not announced.
    settings->setFilePath("/no/such/folder/settings.json");
    settings->setIntegerForKey("level", 4);
    EXPECT_EQ(heard.size(), 4u);

    settings->setFilePath(path);
    // The listener refers to the local vector, while the settings object outlives this test, so it
    // has to be taken off before the vector is gone.
    settings->setWriteListener(nullptr);
    settings->setIntegerForKey("level", 5);
    EXPECT_EQ(heard.size(), 4u) << "no listener, no notice";
}
