/*
 * Checks how files are found through a resource root and an ordered list of search paths, how
 * plists become typed values, how values convert, and how the writable folder comes about. The
 * fixture builds a small scratch tree and points the shared FileUtils instance at it, then puts
 * the old root and search paths back so that later tests are unaffected. Tests add their own
 * search paths and extra files on top of that tree. The conversion test needs neither files nor
 * fixture.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/FileUtils.h"
#include "tests/support/ScratchFolders.h"

using namespace ge;

namespace {

class FileUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = vgtest::makeScratchFolder("ge_files_") + "/";
        // The folders have to exist before write() runs, because an ofstream creates a file but
        // not the folder above it.
        for (const char* dir : {"", "common", "sound", "extra"})
            ::mkdir((root + dir).c_str(), 0755);
        // a.txt exists in two folders with different text, so its content tells which search path
        // won.
        write("common/a.txt", "common a");
        write("sound/a.txt", "sound a");
        write("sound/b.txt", "sound b");
        write("top.txt", "top");
        utils = FileUtils::getInstance();
        savedRoot = utils->getResourceRoot();
        savedPaths = utils->getSearchPaths();
        utils->setResourceRoot(root);
        utils->setSearchPaths({});
    }
    void TearDown() override {
        utils->setResourceRoot(savedRoot);
        utils->setSearchPaths(savedPaths);
    }
    // The stream is a temporary that closes at the end of the statement, so the text can be read
    // back as soon as this returns.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(root + name) << text;
    }
    std::string root, savedRoot;
    std::vector<std::string> savedPaths;
    FileUtils* utils = nullptr;
};

// One entry for each value kind the plist test reads, including both booleans and an array that
// mixes kinds and nests a dictionary.
const char* kPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>name</key><string>glow</string>
  <key>count</key><integer>42</integer>
  <key>rate</key><real>0.25</real>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>list</key><array><integer>1</integer><string>two</string><dict><key>k</key><real>3.5</real></dict></array>
</dict>
</plist>)";

}  // namespace

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderAfterTheRoot) {
    utils->addSearchPath("common");
    utils->addSearchPath("sound");
    utils->addSearchPath("common");  // a repeat is ignored
    EXPECT_EQ(utils->getSearchPaths().size(), 2u);
    // "common" was added first and wins for a.txt. It has no b.txt, so that lookup goes on to
    // "sound".
    EXPECT_EQ(utils->getStringFromFile("a.txt"), "common a");
    EXPECT_EQ(utils->getStringFromFile("b.txt"), "sound b");
    EXPECT_EQ(utils->getStringFromFile("top.txt"), "top");
    EXPECT_EQ(utils->fullPathForFilename("sound/a.txt"), root + "sound/a.txt");
    // The flag puts the path in front. "sound" was already listed behind "common", so this also
    // shows that a listed path can be moved ahead.
    utils->addSearchPath("sound", true);
    EXPECT_EQ(utils->getStringFromFile("a.txt"), "sound a");
    EXPECT_EQ(utils->fullPathForFilename(root + "top.txt"), root + "top.txt");
}

TEST_F(FileUtilsTest, MissingFilesGiveEmptyResultsAndLaterFilesAreFound) {
    utils->addSearchPath("extra");
    // This miss must not be remembered: the same name is written further down and has to be found
    // then.
    EXPECT_EQ(utils->fullPathForFilename("late.txt"), "");
    EXPECT_FALSE(utils->isFileExist("late.txt"));
    EXPECT_TRUE(utils->getDataFromFile("late.txt").empty());
    EXPECT_EQ(utils->fullPathForFilename(""), "");
    EXPECT_EQ(utils->fullPathForFilename("/no/such/file"), "");
    write("extra/late.txt", "late");
    EXPECT_EQ(utils->getStringFromFile("late.txt"), "late");
}

TEST_F(FileUtilsTest, PlistReadsEveryValueKind) {
    write("p.plist", kPlist);
    ValueMap map = utils->getValueMapFromFile("p.plist");
    EXPECT_EQ(map["name"].asString(), "glow");
    // The type is checked beside the number because conversions are lenient: asInt() would also
    // give 42 for the string "42".
    EXPECT_EQ(map["count"].getType(), Value::Type::INTEGER);
    EXPECT_EQ(map["count"].asInt(), 42);
    EXPECT_DOUBLE_EQ(map["rate"].asDouble(), 0.25);
    EXPECT_TRUE(map["on"].asBool());
    EXPECT_EQ(map["off"].getType(), Value::Type::BOOLEAN);
    EXPECT_FALSE(map["off"].asBool());
    const ValueVector& list = map["list"].asValueVector();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].asInt(), 1);
    EXPECT_EQ(list[1].asString(), "two");
    EXPECT_FLOAT_EQ(list[2].asValueMap().at("k").asFloat(), 3.5f);
}

TEST_F(FileUtilsTest, MalformedOrMissingPlistGivesNone) {
    // The string element is never closed before the dictionary ends, so the parser has to give up
    // on the whole document and return a null value.
    write("bad.plist", "<plist><dict><key>a</key><string>x</dict>");
    EXPECT_TRUE(utils->getValueFromPlist("bad.plist").isNull());
    EXPECT_TRUE(utils->getValueFromPlist("none.plist").isNull());
    EXPECT_TRUE(utils->getValueMapFromFile("none.plist").empty());
    EXPECT_TRUE(FileUtils::parsePlist("<plist><array/></plist>").asValueVector().empty());
    // An empty array is a valid result and must stay distinct from the null value that a failed
    // parse gives.
    EXPECT_EQ(FileUtils::parsePlist("<plist><array/></plist>").getType(), Value::Type::VECTOR);
}

TEST(ValueTest, LenientConversions) {
    EXPECT_EQ(Value("12").asInt(), 12);
    EXPECT_FLOAT_EQ(Value(3).asFloat(), 3.f);
    // Conversion to an integer drops the fraction and does not round: 2.75 gives 2, not 3.
    EXPECT_EQ(Value(2.75).asInt(), 2);
    EXPECT_EQ(Value(true).asString(), "true");
    EXPECT_EQ(Value(7).asString(), "7");
    EXPECT_TRUE(Value("true").asBool());
    EXPECT_EQ(Value().asInt(), 0);
    // Asking for the wrong kind of container yields an empty one instead of failing.
    EXPECT_TRUE(Value(5).asValueMap().empty());
}

TEST_F(FileUtilsTest, RelativeRootIsFixedAgainstTheWorkingFolderAtSetTime) {
    char here[4096];
    ASSERT_NE(::getcwd(here, sizeof here), nullptr);
    // The working folder is the scratch root just while the relative root is set. After the change
    // back, a root resolved at lookup time would search "common" under the original folder and
    // miss.
    ASSERT_EQ(::chdir(root.c_str()), 0);
    utils->setResourceRoot("common");
    ASSERT_EQ(::chdir(here), 0);
    std::string full = utils->fullPathForFilename("a.txt");
    EXPECT_EQ(full, root + "common/a.txt");
    EXPECT_EQ(utils->getStringFromFile(full), "common a");
}

TEST_F(FileUtilsTest, WritablePathIsCreatedOnDemandWithATrailingSlash) {
    // Neither "data" nor "deeper" exists yet, so two levels have to be created.
    utils->setWritablePath(root + "data/deeper");
    std::string folder = utils->getWritablePath();
    EXPECT_EQ(folder, root + "data/deeper/");
    struct stat info;
    EXPECT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // TearDown() restores the resource root and search paths but not this setting, so the test
    // resets it itself.
    utils->setWritablePath("");
}
