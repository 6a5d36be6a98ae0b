// Whole playthroughs through the real `vanityglow` executable in script mode: each script
// plays from the logo to the show stage's vote and photo, and this test checks what its dumps
// and screenshots show at each step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

#include "tests/e2e/PlayOutput.h"

namespace fs = std::filesystem;

namespace {

/// A makeup or skin-care screen: its dump (for the face's box) and the frames around strokes.
struct PaintStep {
    const char* dump;
    const char* before;
    const char* after;
    const char* idle;  // a frame a second after `before` with no touch; may be null
};

/// A locked item: dumps while locked, with the video open, after an early close, after the end.
struct VideoStep {
    const char* locked;
    const char* open;
    const char* closed;
    const char* complete;
};

/// A dress-up screen: the dump on arrival (the captured face), when every category is chosen.
struct DressStep {
    const char* arrival;
    const char* start;
    const char* done;
    const char* character;  // node holding the face, empty for a screen without the girl
    const char* star;       // the picture of a lit progress star
};

struct Playthrough {
    const char* name;
    const char* script;
    std::vector<PaintStep> paint;
    std::vector<VideoStep> videos;
    std::vector<DressStep> dress;
    const char* partner;  // character node of the partner on the show stage
};

const char* kGirlStar = "ss_5nanzhuangban/ss_jindutiao/nvhaixing.png";
const char* kBoyStar = "ss_5nanzhuangban/ss_jindutiao/nanhaixing.png";

const Playthrough kPlaythroughs[] = {
    {"boy",
     "boy_partner.script",
     {{"mask.json", "mask_before.png", "mask_foam.png", nullptr},
      {"makeup_locked.json", "makeup_before.png", "makeup_painted.png", "makeup_idle.png"}},
     {{"makeup_locked.json", "video_open.json", "video_closed.json", "video_complete.json"}},
     {{"dressup_girl.json", "dressup_girl.png", "dressup_girl_done", "girl", kGirlStar},
      {nullptr, "dressup_boy.png", "dressup_boy_done", "", kBoyStar}},
     "nan"},
    {"girl_friend",
     "girl_friend_partner.script",
     {{"mask.json", "mask_before.png", "mask_foam.png", nullptr},
      {"makeup_locked.json", "makeup_before.png", "makeup_painted.png", "makeup_idle.png"},
      {"nvmakeup.json", "nvmakeup_before.png", "nvmakeup_painted.png", nullptr}},
     {{"makeup_locked.json", "video_open.json", "video_closed.json", "video_complete.json"},
      {"nv_locked.json", "nv_video_open.json", "nv_video_closed.json", "nv_video_complete.json"}},
     {{"dressup_girl.json", "dressup_girl.png", "dressup_girl_done", "girl", kGirlStar},
      {"dressup_nv.json", "dressup_nv.png", "dressup_nv_done", "nv", kGirlStar}},
     "nv"},
};

void PrintTo(const Playthrough& playthrough, std::ostream* os) {
    *os << playthrough.name;
}

std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Runs a script through the host into a fresh folder; returns the exit status.
int runScript(const std::string& script, const std::string& out) {
    fs::remove_all(out);
    fs::create_directories(out);
    std::string command = std::string("'") + VG_HOST_EXE + "' --headless --script '" + VG_E2E_DIR +
                          "/" + script + "' --out '" + out + "' --data-dir '" + out +
                          "/data' --language en --country US > '" + out + "/run.log' 2>&1";
    return std::system(command.c_str());
}

class WholeGame : public ::testing::TestWithParam<Playthrough> {
  protected:
    void SetUp() override {
        out_ = (fs::temp_directory_path() /
                ("vg_e2e_" + std::string(GetParam().name) + "_" + std::to_string(::getpid())))
                   .string();
        status_ = runScript(GetParam().script, out_);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(out_);
    }

    void checkLanguage(PlayOutput& run);
    void checkExitPopup(PlayOutput& run);
    void checkSound(PlayOutput& run);
    void checkPainting(PlayOutput& run, const PaintStep& step);
    void checkVideo(PlayOutput& run, const VideoStep& step);
    void checkDressUp(PlayOutput& run, const DressStep& step);
    void checkShow(PlayOutput& run);

    std::string out_;
    int status_ = -1;
};

/// The tag of the one visible flag in the title's language bubble; -1 when not exactly one.
int shownFlag(PlayOutput& run, const std::string& dump) {
    auto bubbles = run.nodesNamed(dump, "paopao");
    if (bubbles.empty()) return -1;
    int tag = -1, shown = 0;
    for (const rapidjson::Value& flag : (*bubbles.front())["children"].GetArray()) {
        if (!flag["visible"].GetBool()) continue;
        ++shown;
        tag = flag["tag"].GetInt();
    }
    return shown == 1 ? tag : -1;
}

void WholeGame::checkLanguage(PlayOutput& run) {
    EXPECT_EQ(shownFlag(run, "title.json"), 2) << "English at start";
    EXPECT_EQ(shownFlag(run, "title_zh.json"), 1) << "Chinese after the pick";
    EXPECT_EQ(shownFlag(run, "title_en.json"), 2) << "English again";
    EXPECT_FALSE(run.nodesNamed("language_picker.json", "language").empty());
}

void WholeGame::checkExitPopup(PlayOutput& run) {
    EXPECT_TRUE(run.nodesNamed("title.json", "tuichu").empty());
    EXPECT_FALSE(run.nodesNamed("exit_open.json", "tuichu").empty()) << "back key: exit popup";
    EXPECT_TRUE(run.nodesNamed("exit_closed.json", "tuichu").empty()) << "closed again";
}

bool shown(PlayOutput& run, const std::string& dump, const std::string& name) {
    auto nodes = run.nodesNamed(dump, name);
    return !nodes.empty() && (*nodes.front())["visible"].GetBool();
}

void WholeGame::checkSound(PlayOutput& run) {
    EXPECT_FALSE(shown(run, "sound_off.json", "btn_music_on"));
    EXPECT_TRUE(shown(run, "sound_off.json", "btn_music_off"));
    EXPECT_TRUE(shown(run, "sound_on.json", "btn_music_on"));
    EXPECT_FALSE(shown(run, "sound_on.json", "btn_music_off"));
}

void WholeGame::checkPainting(PlayOutput& run, const PaintStep& step) {
    auto faces = run.nodesNamed(step.dump, "face");
    ASSERT_FALSE(faces.empty()) << step.dump;
    auto before = run.picture(step.before), after = run.picture(step.after);
    ASSERT_TRUE(before && after) << step.before << " / " << step.after;
    // Blush and lipstick strokes cover a few percent of the face box; idle frames none.
    float share = PlayOutput::changedShare(*before, *after, PlayOutput::boxOf(*faces.front()));
    EXPECT_GT(share, 0.01f) << step.after << ": the painted layer barely changed";
    auto idle = step.idle ? run.picture(step.idle) : nullptr;
    if (step.idle) {
        ASSERT_TRUE(idle) << step.idle;
        float still = PlayOutput::changedShare(*before, *idle, PlayOutput::boxOf(*faces.front()));
        EXPECT_LT(still, 0.01f) << step.idle << ": the face changes without a stroke";
    }
}

void WholeGame::checkVideo(PlayOutput& run, const VideoStep& step) {
    size_t locks = run.nodesNamed(step.locked, "lock_ad_buy").size();
    ASSERT_GT(locks, 0u) << step.locked;
    EXPECT_FALSE(run.nodesNamed(step.open, "video_loading").empty()) << "the video opened";
    EXPECT_EQ(run.nodesNamed(step.closed, "lock_ad_buy").size(), locks) << "closed early: locked";
    EXPECT_TRUE(run.nodesNamed(step.closed, "video_loading").empty());
    EXPECT_EQ(run.nodesNamed(step.complete, "lock_ad_buy").size(), locks - 1) << "watched: open";
}

/// Whether the bar's centre column changed between the two frames in every row the stars
/// leave uncovered, which holds only when the fill reaches the top.
bool barFilled(PlayOutput& run, const DressStep& step) {
    std::string dump = std::string(step.done) + ".json";
    auto bars = run.nodesNamed(dump, "pro");
    auto start = run.picture(step.start), done = run.picture(std::string(step.done) + ".png");
    if (bars.empty() || !start || !done) return false;
    DumpBox bar = PlayOutput::boxOf(*bars.front());
    std::vector<DumpBox> stars;
    for (auto star : run.nodesNamed(dump, "dian")) stars.push_back(PlayOutput::boxOf(*star));
    int x = int(bar.x + bar.w / 2), checked = 0, unchanged = 0;
    for (int y = int(bar.y) + 2; y < int(bar.y + bar.h) - 2; ++y) {
        bool covered = std::any_of(stars.begin(), stars.end(), [y](const DumpBox& s) {
            return y >= s.y - 1 && y <= s.y + s.h + 1;
        });
        if (covered) continue;
        ++checked;
        if (!PlayOutput::pixelChanged(*start, *done, x, y)) ++unchanged;
    }
    return checked > 10 && unchanged == 0;
}

void WholeGame::checkDressUp(PlayOutput& run, const DressStep& step) {
    if (step.arrival) {
        auto holders = run.nodesNamed(step.arrival, "face");
        bool captured = std::any_of(holders.begin(), holders.end(), [](const rapidjson::Value* n) {
            return PlayOutput::hasChildOfType(*n, "rendertexture");
        });
        EXPECT_TRUE(captured) << step.arrival << ": the made-up face is not on the "
                              << step.character;
    }
    auto stars = run.nodesNamed(std::string(step.done) + ".json", "dian");
    ASSERT_FALSE(stars.empty()) << step.done;
    for (auto star : stars) EXPECT_EQ(PlayOutput::pictureOf(*star), step.star) << step.done;
    EXPECT_TRUE(barFilled(run, step)) << step.done << ": the progress bar is not full";
}

void WholeGame::checkShow(PlayOutput& run) {
    EXPECT_NE(slurp(out_ + "/show_voted.json").find("p_confetti.png"), std::string::npos)
        << "no confetti after the vote";
    // The girl and the chosen partner stand on the stage; the other partner does not.
    const std::string partner = GetParam().partner;
    for (const char* who : {"girl", "nan", "nv"}) {
        auto holders = run.nodesNamed("show_voted.json", who);
        ASSERT_FALSE(holders.empty()) << who;
        bool expected = who == std::string("girl") || who == partner;
        EXPECT_EQ((*holders.front())["visible"].GetBool(), expected) << who << " on the stage";
    }
    auto photo = run.nodesNamed("show_print_popup.json", "png");
    ASSERT_FALSE(photo.empty()) << "the photo popup";
    EXPECT_TRUE(PlayOutput::hasChildOfType(*photo.front(), "rendertexture"));
    std::string log = slurp(out_ + "/host.log");
    EXPECT_NE(log.find("savePrintScreen"), std::string::npos);
    bool saved = fs::exists(out_ + "/pictures") && !fs::is_empty(out_ + "/pictures");
    EXPECT_TRUE(saved) << "the photo was not saved";
    EXPECT_TRUE(run.nodesNamed("show_end.json", "png").empty()) << "the popup closed";
}

TEST_P(WholeGame, PlaysFromLogoToThePhoto) {
    ASSERT_EQ(status_, 0) << slurp(out_ + "/run.log");
    PlayOutput run(out_);
    checkLanguage(run);
    checkExitPopup(run);
    checkSound(run);
    for (const PaintStep& step : GetParam().paint) checkPainting(run, step);
    for (const VideoStep& step : GetParam().videos) checkVideo(run, step);
    for (const DressStep& step : GetParam().dress) checkDressUp(run, step);
    checkShow(run);
}

INSTANTIATE_TEST_SUITE_P(Partners, WholeGame, ::testing::ValuesIn(kPlaythroughs),
                         [](const ::testing::TestParamInfo<Playthrough>& test) {
                             return std::string(test.param.name);
                         });

}  // namespace

namespace {

/// The box of the first node named `name` in a dump (the face's paint layer, ...).
DumpBox firstBox(PlayOutput& run, const std::string& dump, const std::string& name) {
    auto nodes = run.nodesNamed(dump, name);
    return nodes.empty() ? DumpBox() : PlayOutput::boxOf(*nodes.front());
}

}  // namespace

TEST(TurnedMidPlay, TheFoamStaysThroughTurnsAndTheCleanserWorksInTheNewWindow) {
    const std::string out =
        (fs::temp_directory_path() / ("vg_e2e_turned_" + std::to_string(::getpid()))).string();
    ASSERT_EQ(runScript("turned_midplay.script", out), 0) << slurp(out + "/run.log");
    PlayOutput run(out);
    // The scene fills each window it is given.
    for (const auto& [dump, w, h] :
         {std::tuple<const char*, float, float>{"foam_tablet.json", 576, 768},
          {"foam_phone.json", 390, 844},
          {"foam_back.json", 576, 768},
          {"phone_foam.json", 390, 844}}) {
        DumpBox scene = PlayOutput::boxOf(*run.dump(dump));
        EXPECT_EQ(scene.w, w) << dump;
        EXPECT_EQ(scene.h, h) << dump;
    }
    // On the phone the face is smaller, inside the window.
    const DumpBox tabletFace = firstBox(run, "foam_tablet.json", "ximiannai");
    const DumpBox phoneFace = firstBox(run, "foam_phone.json", "ximiannai");
    ASSERT_GT(tabletFace.w, 0.f);
    EXPECT_LT(phoneFace.w, tabletFace.w);
    EXPECT_GE(phoneFace.x, 0.f);
    EXPECT_LE(phoneFace.x + phoneFace.w, 390.f);
    // Back in the first window the cheeks are as they were, foam and all (the lower part of
    // the face: the eyes blink on their own).
    auto before = run.picture("foam_tablet.png");
    auto back = run.picture("foam_back.png");
    ASSERT_TRUE(before && back);
    DumpBox cheeks = tabletFace;
    cheeks.h *= 0.25f;
    EXPECT_LT(PlayOutput::changedShare(*before, *back, cheeks), 0.005f)
        << "the cheeks changed across two turns";
    // The phone's stroke foams the other cheek.
    auto phoneBefore = run.picture("phone_before.png");
    auto phoneAfter = run.picture("phone_foam.png");
    ASSERT_TRUE(phoneBefore && phoneAfter);
    EXPECT_EQ(phoneAfter->getWidth(), 390);
    EXPECT_GT(PlayOutput::changedShare(*phoneBefore, *phoneAfter, phoneFace), 0.02f)
        << "the stroke after the turn left no foam";
    if (!HasFailure()) fs::remove_all(out);
}
