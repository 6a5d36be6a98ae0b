#include <gtest/gtest.h>

#include <unistd.h>
#include <climits>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/AtomicFile.h"
#include "engine/UserDefault.h"

using namespace ge;

namespace {

class UserDefaultTest : public ::testing::Test {
  protected:
    void SetUp() override {
        path = testing::TempDir() + "ge_settings_" + std::to_string(::getpid()) + ".json";
        std::remove(path.c_str());
        std::remove((path + ".tmp").c_str());
        settings = UserDefault::getInstance();
        settings->setFilePath(path);
    }
    void TearDown() override {
        std::remove(path.c_str());
        std::remove((path + ".tmp").c_str());
    }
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
    std::ofstream(path) << R"({"big": 1e300, "neg": -1e300, "n": 7.9, "flag": 1, "s": "x"})";
    settings->reload();
    EXPECT_EQ(settings->getIntegerForKey("big"), INT_MAX);
    EXPECT_EQ(settings->getIntegerForKey("neg"), INT_MIN);
    EXPECT_EQ(settings->getIntegerForKey("n"), 7);
    EXPECT_TRUE(settings->getBoolForKey("flag"));
    EXPECT_FLOAT_EQ(settings->getFloatForKey("s", 2.f), 2.f);
}

TEST_F(UserDefaultTest, DeeplyNestedFileReadsAsDefaults) {
    std::ofstream(path) << std::string(200000, '[');
    settings->reload();
    EXPECT_EQ(settings->getIntegerForKey("level", 3), 3);
}
