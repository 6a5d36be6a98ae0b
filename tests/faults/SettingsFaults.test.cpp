// A stored-settings file that was cut off or overwritten: the game starts with defaults, plays
// on, and the next change writes a whole, readable file again.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/GameHarness.h"

using namespace vg;

namespace fs = std::filesystem;

namespace {

// Puts one damaged settings.json per row into a fresh folder, builds the game on that folder, taps
// through to the sound switch and parses what is on disk afterwards. The fixture owns the folder
// and writes the row's bytes before the test body runs, so the game finds the bad file at its
// start. The row's name also becomes the test's name and picks out the one row whose starting
// sound state is left open.
struct BadSettings {
    const char* name;
    // Held as std::string because a row may contain zero bytes: without its explicit length of 18
    // the garbage row would stop after 8 bytes.
    std::string bytes;
};

// GoogleTest prints parameters through this, so a failing deep_nesting row shows its name and not
// 100000 brackets.
void PrintTo(const BadSettings& c, std::ostream* os) {
    *os << c.name;
}

const BadSettings kBadSettings[] = {
    {"truncated", "{\"sound_flag\":tr"},
    {"cut_in_a_key", "{\"sound_fl"},
    {"empty", ""},
    {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18)},
    {"not_an_object", "[1, 2, 3]"},
    {"wrong_types", "{\"sound_flag\":\"loud\",\"language\":{\"a\":[]}}"},
    {"deep_nesting", std::string(100000, '[')},
};

// A fresh data folder of this test's own, removed after it.
template <class Param>
class InADataFolder : public ::testing::TestWithParam<Param> {
  protected:
    void SetUp() override {
        dir_ = (fs::temp_directory_path() / ("vg_settings_" + std::to_string(::getpid()))).string();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string dir_;
};

// From the logo through the title and the story to the map, whose settings popup is opened.
void openTheMapsSettings(GameHarness& game) {
    game.launch();
    game.step(6.f);
    ASSERT_EQ(game.currentScene(), 2) << "the title after the logo";
    ASSERT_TRUE(game.tapNode("start"));
    game.step(9.f);
    ASSERT_TRUE(game.tapNode("next"));
    game.step(2.f);
    ASSERT_EQ(game.currentScene(), 4);
    ASSERT_TRUE(game.tapNode("btn_set_on"));
    game.step(0.6f);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SettingsFaults : public InADataFolder<BadSettings> {
  protected:
    void SetUp() override {
        InADataFolder::SetUp();
        std::ofstream(dir_ + "/settings.json", std::ios::binary) << GetParam().bytes;
    }
};

TEST_P(SettingsFaults, StartsWithDefaultsAndWritesAWholeFileAgain) {
    HarnessOptions options;
    options.dataDir = dir_;
    GameHarness game(options);
    ASSERT_NO_FATAL_FAILURE(openTheMapsSettings(game));
    // Switching the sound stores the setting; a value of the wrong kind may read either way.
    const bool wasOn = game.tapNode("btn_music_on");
    ASSERT_TRUE(wasOn || game.tapNode("btn_music_off")) << "no sound switch on the map";
    game.step(0.5f);

    rapidjson::Document stored;
    stored.Parse(readFile(dir_ + "/settings.json").c_str());
    ASSERT_FALSE(stored.HasParseError()) << "the rewritten settings file does not parse";
    ASSERT_TRUE(stored.IsObject());
    ASSERT_TRUE(stored.HasMember("sound_flag"));
    ASSERT_TRUE(stored["sound_flag"].IsBool());
    EXPECT_EQ(stored["sound_flag"].GetBool(), !wasOn);
    if (std::string(GetParam().name) != "wrong_types") {
        EXPECT_TRUE(wasOn) << "sound starts on";
    }
}

INSTANTIATE_TEST_SUITE_P(Stored, SettingsFaults, ::testing::ValuesIn(kBadSettings),
                         [](const ::testing::TestParamInfo<BadSettings>& test) {
                             return std::string(test.param.name);
                         });

// Where settings.json should be, the user has put something that is not a file. The game
// starts with defaults, plays, switches the sound for this run, and leaves the thing alone.
class SettingsNotAFile : public InADataFolder<const char*> {
  protected:
    void SetUp() override {
        InADataFolder::SetUp();
        path_ = dir_ + "/settings.json";
        const std::string kind = GetParam();
        if (kind == "folder") {
            fs::create_directories(path_);
            std::ofstream(path_ + "/keep") << "the user's";
        } else if (kind == "link_to_dev_zero") {
            fs::create_symlink("/dev/zero", path_);
        } else {
            ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);
        }
    }
    std::string path_;
};

TEST_P(SettingsNotAFile, StartsWithDefaultsAndLeavesItAlone) {
    HarnessOptions options;
    options.dataDir = dir_;
    GameHarness game(options);
    ASSERT_NO_FATAL_FAILURE(openTheMapsSettings(game));
    EXPECT_TRUE(game.tapNode("btn_music_on")) << "sound starts on, as by default";
    game.step(0.5f);
    EXPECT_TRUE(game.tapNode("btn_music_off")) << "the switch holds for this run";
    game.step(0.5f);
    const std::string kind = GetParam();
    if (kind == "folder") {
        EXPECT_TRUE(fs::is_directory(path_));
        EXPECT_EQ(readFile(path_ + "/keep"), "the user's");
    } else if (kind == "link_to_dev_zero") {
        EXPECT_TRUE(fs::is_symlink(path_));
        EXPECT_EQ(fs::read_symlink(path_), "/dev/zero");
    } else {
        EXPECT_TRUE(fs::is_fifo(fs::symlink_status(path_)));
    }
}

INSTANTIATE_TEST_SUITE_P(Odd, SettingsNotAFile,
                         ::testing::Values("folder", "link_to_dev_zero", "pipe"));

}  // namespace
