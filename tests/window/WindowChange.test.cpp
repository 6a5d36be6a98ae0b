// Turning the device mid-play: on every screen, with and without a popup, a run started in
// one window and moved to another settles where a fresh start in the second window does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "game/ads/LockManager.h"
#include "game/dressup/DressUp.h"
#include "game/dressup/ShowPKView.h"
#include "game/dressup/ShowZhaoXiangView.h"
#include "game/service/LumoAppView.h"
#include "game/shell/ButtonLayer.h"
#include "game/shell/LanguageView.h"
#include "game/shell/MainLayer.h"
#include "game/shell/ScreenManager.h"
#include "game/shell/UiLayer.h"
#include "host/common/SceneDump.h"
#include "tests/support/GameHarness.h"
#include "tests/window/WindowSupport.h"

using namespace vg;

namespace {

using window_test::Window;

const Window kTablet{768, 1024, {}};
// A tall phone with a notch and a home strip.
const Window kPhone{600, 1300, {47.f, 0.f, 34.f, 0.f}};
// The tablet on its side, as split screen leaves it.
const Window kWide{900, 700, {0.f, 20.f, 0.f, 20.f}};

enum class Popup {
    None,
    Exit,
    Save,
    Language,
    VideoWait,
    NoVideo,
    MoreGames,
    GiftBox,
    PhotoZoom,
    Vote
};

struct Play {
    CURRENTSCENE scene;
    Popup popup = Popup::None;
};

bool haveResources() {
    const char* res = std::getenv("VG_RES_DIR");
    return res && std::filesystem::exists(std::string(res) + "/2.csb");
}

void openPopup(Popup popup) {
    if (popup == Popup::Exit) {
        ge::EventDispatcher* events = ge::Director::getInstance()->getEventDispatcher();
        events->dispatchKey(ge::KeyCode::BACK, true);
        events->dispatchKey(ge::KeyCode::BACK, false);
    } else if (popup == Popup::Save) {
        ButtonLayer::getInstance()->onSave(nullptr);
    } else if (popup == Popup::Language) {
        // What a tap on the title's language bubble opens.
        UiLayer::getInstance()->addChild(LanguageView::create());
    } else if (popup == Popup::GiftBox) {
        // The boxes a category of the dress-up opens with.
        if (auto* screen = dynamic_cast<DressUp*>(MainLayer::getInstance()->getUINode()))
            screen->addHeZi(DRESSUP_GIRL_XIANGLIAN);
    } else if (popup == Popup::PhotoZoom || popup == Popup::Vote) {
        // The show stage's photo mode, zoomed in part way, or its vote.
        ge::Node* show = MainLayer::getInstance()->getUINode();
        if (!show) return;
        if (popup == Popup::Vote) return show->addChild(ShowPKView::create());
        ShowZhaoXiangView* photo = ShowZhaoXiangView::create();
        show->addChild(photo);
        photo->applyZoom(0.6f);
    } else if (popup == Popup::MoreGames) {
        // What the title's more-games button opens.
        ge::Director::getInstance()->getRunningScene()->addChild(LumoAppView::create());
    } else if (popup == Popup::VideoWait || popup == Popup::NoVideo) {
        // A locked item tapped, with a video ready or not.
        LockManager::getInstance()->setRewardVideoSuccess(popup == Popup::VideoWait);
        LockManager::getInstance()->onClickNodeLock(MainLayer::getInstance()->getUINode(), true);
    }
}

/// When the window changes: after the screen and its popup settled, or while the screen's
/// bars and the popup are still on their way in.
enum class Moment { Settled, Arriving };

/// Plays to the screen in `start`, moves to `then` (when given), and dumps the scene once
/// everything settled. The same clock either way, so that every looping animation is at the
/// same point.
std::string play(const Play& p, const Window& start, const Window* then,
                 Moment moment = Moment::Settled) {
    HarnessOptions options;
    options.width = start.width;
    options.height = start.height;
    GameHarness game(options);
    ge::Director::getInstance()->setSafeAreaInsets(start.insets);
    game.launch();
    if (p.scene == SCENE_LOGO) {
        game.step(0.2f);
        if (then) window_test::turnTo(*then);
        game.step(0.2f);
    } else {
        game.step(0.2f);
        ScreenManager::getInstance()->changeScene(p.scene, false);
        // Bars come in from about 1.5 s after the screen; a popup grows for half a second.
        float before = 3.f, opening = 1.f;
        if (moment == Moment::Arriving) {
            if (p.popup == Popup::None) before = 1.6f;
            opening = p.popup == Popup::None ? 0.f : 0.2f;
        }
        game.step(before);
        openPopup(p.popup);
        game.step(opening);
        if (then) window_test::turnTo(*then);
        game.step(7.f - before - opening);
    }
    if (game.currentScene() != p.scene) return "";
    return dumpSceneJson(ge::Director::getInstance()->getRunningScene());
}

struct Case {
    const char* name;
    Play play;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class EveryScreen : public ::testing::TestWithParam<Case> {};

TEST_P(EveryScreen, SettlesWhereAFreshStartInTheNewWindowDoes) {
    if (!haveResources()) GTEST_SKIP() << "needs the built resource tree";
    const Play& p = GetParam().play;
    bool okFresh = false, okTurned = false, okStayed = false;
    const std::string fresh =
        window_test::inChild([&] { return play(p, kPhone, nullptr); }, okFresh);
    const std::string turned =
        window_test::inChild([&] { return play(p, kTablet, &kPhone); }, okTurned);
    const std::string stayed =
        window_test::inChild([&] { return play(p, kTablet, nullptr); }, okStayed);
    ASSERT_TRUE(okFresh && okTurned && okStayed) << "a run did not reach its screen";
    EXPECT_EQ(window_test::dumpDifferences(fresh, turned), "");
    // The check has teeth: the first window's layout is not the second's.
    EXPECT_NE(window_test::dumpDifferences(fresh, stayed), "");
}

const Case kCases[] = {
    {"logo", {SCENE_LOGO}},
    {"title", {SCENE_HOME}},
    {"story", {SCENE_JUQING}},
    {"map", {SCENE_MAP}},
    {"mask", {SCENE_MASK}},
    {"makeup", {SCENE_MAKEUP}},
    {"dressup", {SCENE_DRESSUP}},
    {"partner", {SCENE_SELECTPARTNER}},
    {"boy_dressup", {SCENE_NANDRESSUP}},
    {"friend_makeup", {SCENE_NVMAKEUP}},
    {"friend_dressup", {SCENE_NVDRESSUP}},
    {"show", {SCENE_SHOW}},
    {"map_exit_popup", {SCENE_MAP, Popup::Exit}},
    {"makeup_save_popup", {SCENE_MAKEUP, Popup::Save}},
    {"show_exit_popup", {SCENE_SHOW, Popup::Exit}},
    {"title_language_popup", {SCENE_HOME, Popup::Language}},
    {"title_more_games", {SCENE_HOME, Popup::MoreGames}},
    {"mask_video_wait_popup", {SCENE_MASK, Popup::VideoWait}},
    {"dressup_no_video_popup", {SCENE_DRESSUP, Popup::NoVideo}},
    {"dressup_gift_box", {SCENE_DRESSUP, Popup::GiftBox}},
    {"show_photo_zoomed", {SCENE_SHOW, Popup::PhotoZoom}},
    {"show_vote", {SCENE_SHOW, Popup::Vote}},
};

INSTANTIATE_TEST_SUITE_P(Window, EveryScreen, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             return std::string(param.param.name);
                         });

TEST_P(EveryScreen, TurnedWhileItsBarsAndPopupArriveSettlesAsAFreshStart) {
    if (!haveResources()) GTEST_SKIP() << "needs the built resource tree";
    const Play& p = GetParam().play;
    bool okFresh = false, okTurned = false;
    const std::string fresh =
        window_test::inChild([&] { return play(p, kPhone, nullptr, Moment::Arriving); }, okFresh);
    const std::string turned =
        window_test::inChild([&] { return play(p, kTablet, &kPhone, Moment::Arriving); }, okTurned);
    ASSERT_TRUE(okFresh && okTurned) << "a run did not reach its screen";
    EXPECT_EQ(window_test::dumpDifferences(fresh, turned), "");
}

TEST(WindowChange, ThereAndBackAgainMatchesAFreshStartAcrossShapes) {
    if (!haveResources()) GTEST_SKIP() << "needs the built resource tree";
    // Wide and back to tall, on a screen full of bars.
    const Play p{SCENE_MAKEUP};
    bool okFresh = false, okTurned = false;
    const std::string fresh =
        window_test::inChild([&] { return play(p, kWide, nullptr); }, okFresh);
    const std::string turned =
        window_test::inChild([&] { return play(p, kPhone, &kWide); }, okTurned);
    ASSERT_TRUE(okFresh && okTurned);
    EXPECT_EQ(window_test::dumpDifferences(fresh, turned), "");
}

TEST(DumpDifferences, FindsAMovedNodeAndAgreesWithItself) {
    const std::string a = R"({"name": "", "type": "scene", "visible": true, "opacity": 255,
        "position": {"x": 0, "y": 0}, "box": {"x": 0, "y": 0, "w": 10, "h": 10},
        "children": [{"name": "btn", "type": "sprite", "visible": true, "opacity": 255,
        "position": {"x": 5, "y": 5}, "box": {"x": 0, "y": 0, "w": 10, "h": 10},
        "children": []}]})";
    std::string b = a;
    b.replace(b.find("\"x\": 5"), 6, "\"x\": 6");
    EXPECT_EQ(window_test::dumpDifferences(a, a), "");
    EXPECT_NE(window_test::dumpDifferences(a, b).find("btn(sprite): position.x"),
              std::string::npos);
    EXPECT_EQ(window_test::dumpDifferences(a, b, 2.f), "");
}

}  // namespace
