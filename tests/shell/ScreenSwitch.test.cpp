// changeScene: the loading timeline, a switch during a switch, the ads of each screen, the
// face capture on leaving the makeup screens, and waiting for a screen's files to arrive.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Node.h"
#include "game/shell/EffectLayer.h"
#include "game/shell/MainLayer.h"
#include "game/shell/ScreenManager.h"
#include "game/shell/UiLayer.h"
#include "game/state/DataManager.h"
#include "tests/support/GameHarness.h"

using namespace vg;

namespace {

ScreenManager* screens() {
    return ScreenManager::getInstance();
}

// Finds the loading view by its z-order of 200 among the effect layer's children, or returns null
// when there is none. If the game gives the view another order, the tests that expect to find it
// fail, while those that expect null would pass without proving anything.
ge::Node* loadingView() {
    for (ge::Node* child : EffectLayer::getInstance()->getChildren()) {
        if (child->getLocalZOrder() == 200) return child;
    }
    return nullptr;
}

/// A launched game resting on the map.
struct OnTheMap : ::testing::Test {
    // googletest builds a new fixture for each test, so each one gets its own game.
    GameHarness game;
    void SetUp() override {
        game.launch();
        screens()->changeScene(SCENE_MAP, false);
        // Drops the host calls made by the launch and the switch to the map, so that the counts in
        // the tests start from zero.
        game.host().clear();
    }
};

}  // namespace

// The steps add up to 0.25, 0.35, 1.25, 1.35, 2.95 and 3.05 s, one just before and one just after
// each event: the clearing at 0.3 s, the building at 1.3 s and the end of the dissolve at 3.0 s. A
// change to any of these times in the game moves the matching pair.
TEST_F(OnTheMap, LoadingBuildsTheNewScreenAfterOnePointThreeSeconds) {
    ge::Node* oldView = MainLayer::getInstance()->getUINode();
    ASSERT_NE(oldView, nullptr);
    screens()->changeScene(SCENE_HOME, true);
    EXPECT_EQ(game.currentScene(), SCENE_HOME) << "the target is set at once";
    ASSERT_NE(loadingView(), nullptr);
    game.step(0.25f);
    EXPECT_EQ(MainLayer::getInstance()->getUINode(), oldView) << "old screen kept 0.3 s";
    game.step(0.1f);
    EXPECT_EQ(MainLayer::getInstance()->getChildrenCount(), 0u) << "cleared at 0.3 s";
    game.step(0.9f);  // 1.25 s
    EXPECT_EQ(MainLayer::getInstance()->getUINode(), nullptr);
    game.step(0.1f);  // 1.35 s
    EXPECT_NE(MainLayer::getInstance()->getUINode(), nullptr) << "built at 1.3 s";
    EXPECT_EQ(game.host().count("showBanner"), 1);
    game.step(1.6f);  // 2.95 s: still dissolving (from 1.5 s, over 1.5 s)
    EXPECT_NE(loadingView(), nullptr);
    game.step(0.1f);  // 3.05 s
    EXPECT_EQ(loadingView(), nullptr) << "gone 1.5 s after the dissolve began";
}

// The second call comes at 0.8 s and starts the timeline afresh, so the map is due at 0.8 + 1.3 =
// 2.1 s. The check at 1.8 s lies after the first call's building time and before the second's; the
// last one is at 2.2 s.
TEST_F(OnTheMap, SecondSwitchCancelsTheFirst) {
    screens()->changeScene(SCENE_HOME, true);
    game.step(0.8f);
    screens()->changeScene(SCENE_MAP, true);
    int loadingViews = 0;
    for (ge::Node* child : EffectLayer::getInstance()->getChildren()) {
        loadingViews += child->getLocalZOrder() == 200;
    }
    EXPECT_EQ(loadingViews, 1) << "the first loading view was removed";
    game.step(1.0f);  // 1.8 s after the first call: the first would have built the title
    EXPECT_EQ(MainLayer::getInstance()->getUINode(), nullptr);
    game.step(0.4f);
    EXPECT_EQ(game.currentScene(), SCENE_MAP);
    EXPECT_NE(MainLayer::getInstance()->getUINode(), nullptr);
    EXPECT_EQ(game.host().count("showBanner"), 1) << "only the second target was built";
}

TEST_F(OnTheMap, SwitchWithoutLoadingKeepsPopups) {
    ge::Node* popup = ge::Node::create();
    UiLayer::getInstance()->addChild(popup);
    screens()->changeScene(SCENE_MAP, false);
    EXPECT_EQ(popup->getParent(), UiLayer::getInstance());
    EXPECT_EQ(loadingView(), nullptr);
    screens()->changeScene(SCENE_MAP, true);
    // Just past the 0.3 s at which a switch with loading clears the old screen; the popup goes
    // with it.
    game.step(0.35f);
    EXPECT_EQ(UiLayer::getInstance()->getChildrenCount(), 0u) << "loading clears popups";
}

// The rows run in one game, each entered from the screen of the row before. A null interstitial
// means none may be asked for. SCENE_HOME is left out because its interstitial depends on the
// number of visits, which the next test covers.
TEST_F(OnTheMap, AdsRequestedOnEnteringEachScreen) {
    struct Case {
        CURRENTSCENE scene;
        int banners;
        const char* interstitial;
    };
    const Case cases[] = {
        {SCENE_LOGO, 0, nullptr},
        {SCENE_JUQING, 1, nullptr},
        {SCENE_MAP, 1, nullptr},
        {SCENE_MASK, 1, "showChartBoostInterstitial"},
        {SCENE_MAKEUP, 1, "showAdmobInterstitial"},
        {SCENE_DRESSUP, 1, "showChartBoostInterstitial"},
        {SCENE_SELECTPARTNER, 1, "showAdmobInterstitial"},
        {SCENE_NANDRESSUP, 1, "showChartBoostInterstitial"},
        {SCENE_NVMAKEUP, 1, "showChartBoostInterstitial"},
        {SCENE_NVDRESSUP, 1, "showAdmobInterstitial"},
        {SCENE_SHOW, 1, "showAdmobInterstitial"},
        {13, 0, nullptr},
    };
    for (const Case& c : cases) {
        game.host().clear();
        screens()->changeScene(c.scene, false);
        EXPECT_EQ(game.host().count("showBanner"), c.banners) << c.scene;
        const int cb = game.host().count("showChartBoostInterstitial");
        const int admob = game.host().count("showAdmobInterstitial");
        // Both kinds are added up, so a screen that asked for the right interstitial and the other
        // one as well would fail.
        EXPECT_EQ(cb + admob, c.interstitial ? 1 : 0) << c.scene;
        if (c.interstitial) {
            EXPECT_EQ(game.host().count(c.interstitial), 1) << c.scene;
        }
        EXPECT_EQ(game.host().count("hideBanner"), 1) << "every switch hides it first";
        // The logo moves on to the title by itself. Letting that happen here keeps its host calls
        // in this row, where the clear at the top of the next pass wipes them.
        if (c.scene == SCENE_LOGO) game.step(1.f);  // let the logo's own switch pass
    }
}

// getFirstHome() is false until the title has been entered and true from then on. The entry that
// finds it false asks for no interstitial; the next entry does.
TEST_F(OnTheMap, TitleInterstitialOnlyFromTheSecondVisit) {
    EXPECT_FALSE(DataManager::getInstance()->getFirstHome());
    screens()->changeScene(SCENE_HOME, false);
    EXPECT_EQ(game.host().count("showChartBoostInterstitial"), 0);
    EXPECT_TRUE(DataManager::getInstance()->getFirstHome());
    screens()->changeScene(SCENE_MAP, false);
    screens()->changeScene(SCENE_HOME, false);
    EXPECT_EQ(game.host().count("showChartBoostInterstitial"), 1);
}

TEST_F(OnTheMap, TitleStartsTheStarsAndASwitchClearsThem) {
    screens()->changeScene(SCENE_HOME, false);
    game.step(0.55f);
    // The stars hang under one holder node, the effect layer's first child, and their number is
    // checked as a range.
    ge::Node* holder = EffectLayer::getInstance()->getChildren().at(0);
    EXPECT_GE(holder->getChildrenCount(), 5u);
    EXPECT_LE(holder->getChildrenCount(), 12u);
    screens()->changeScene(SCENE_MAP, false);
    // A switch without loading empties the effect layer at once, although it leaves the popups of
    // the UI layer in place.
    EXPECT_EQ(EffectLayer::getInstance()->getChildrenCount(), 0u);
}

TEST_F(OnTheMap, LeavingMakeupWithoutAFaceViewIsSafe) {
    // The makeup screen's view may be missing: there is then no face to capture.
    screens()->changeScene(SCENE_MAKEUP, false);
    // First case: the makeup view is already gone when the switch looks for it.
    MainLayer::getInstance()->removeAllChildren();
    screens()->changeScene(SCENE_MAP, false);
    screens()->changeScene(SCENE_NVMAKEUP, false);
    // Second case: there is a view, but a plain node. The capture has to notice that it is not a
    // face screen before using it as one.
    MainLayer::getInstance()->addUINode(ge::Node::create());  // not a face screen at all
    screens()->changeScene(SCENE_MAP, true);
    game.step(1.4f);
    EXPECT_EQ(game.currentScene(), SCENE_MAP);
    EXPECT_EQ(DataManager::getInstance()->getSaveFace(), nullptr);
}

TEST_F(OnTheMap, SceneOutsideTheTableOnlyRelaysTheBar) {
    // Scene 0 still removes the map's view but builds nothing in its place and asks for no banner.
    screens()->changeScene(0, false);
    EXPECT_EQ(MainLayer::getInstance()->getUINode(), nullptr);
    EXPECT_EQ(game.host().count("showBanner"), 0);
}

TEST_F(OnTheMap, LeavingMakeupCapturesTheFaceBeforeTheNextScreen) {
    screens()->changeScene(SCENE_MAKEUP, false);
    game.step(0.5f);
    ASSERT_EQ(DataManager::getInstance()->getSaveFace(), nullptr);
    screens()->changeScene(SCENE_MAP, true);
    // No step lies between the call and this check, so the capture has to happen inside
    // changeScene, while the old view still exists; the loading timeline clears it 0.3 s later.
    EXPECT_NE(DataManager::getInstance()->getSaveFace(), nullptr) << "captured at the call";
    screens()->changeScene(SCENE_NVMAKEUP, false);
    game.step(0.5f);
    screens()->changeScene(SCENE_NVDRESSUP, true);
    // SCENE_NVMAKEUP saves its face in a slot of its own, apart from the one that SCENE_MAKEUP
    // fills.
    EXPECT_NE(DataManager::getInstance()->getSaveNvFace(), nullptr);
}

/// The host says which screens' files are still on their way (the web page's packs).
struct FilesOnTheWay : OnTheMap {
    // The groups reported as not there yet. The check reads this set on each call, so a test can
    // make files arrive in mid-run by clearing it.
    std::set<std::string> missing;
    std::vector<std::string> asked;
    void SetUp() override {
        // The base set-up runs first, so launching and entering the map are not held up by the
        // check and leave nothing in the asked list.
        OnTheMap::SetUp();
        ge::FileUtils::getInstance()->setGroupCheck([this](const std::string& group) {
            asked.push_back(group);
            return missing.count(group) == 0;
        });
    }
    // The check holds a pointer to this fixture and must be taken out before the fixture is
    // destroyed.
    void TearDown() override { ge::FileUtils::getInstance()->setGroupCheck(nullptr); }
};

TEST_F(FilesOnTheWay, ScreenWaitsOnTheLoadingViewUntilItsFilesArrive) {
    missing = {"screen-2"};
    screens()->changeScene(SCENE_HOME, true);
    // Well past the usual 1.3 s, so only the missing group can be holding the title back.
    game.step(3.0f);
    EXPECT_EQ(MainLayer::getInstance()->getUINode(), nullptr) << "not built without its files";
    ASSERT_NE(loadingView(), nullptr) << "the loading view stays";
    EXPECT_NE(std::find(asked.begin(), asked.end(), "screen-2"), asked.end());
    missing.clear();
    // The check is repeated while the screen waits, so the title follows within 0.15 s of the
    // files, with no new call to changeScene.
    game.step(0.15f);
    EXPECT_NE(MainLayer::getInstance()->getUINode(), nullptr) << "built once they are there";
    EXPECT_EQ(game.host().count("showBanner"), 1);
    // The dissolve normally ends 1.7 s after the building (1.3 s to 3.0 s), so 1.8 s is enough.
    game.step(1.8f);
    EXPECT_EQ(loadingView(), nullptr) << "and the loading view dissolves as usual";
}

TEST_F(FilesOnTheWay, SwitchWithoutLoadingTakesItWhileFilesAreMissing) {
    missing = {"screen-2"};
    ge::Node* oldView = MainLayer::getInstance()->getUINode();
    ASSERT_NE(oldView, nullptr);
    oldView->retain();  // kept alive, so that the new screen cannot take its address
    screens()->changeScene(SCENE_HOME, false);
    EXPECT_NE(loadingView(), nullptr) << "no half-built screen: the loading view instead";
    EXPECT_EQ(MainLayer::getInstance()->getUINode(), oldView) << "the title is not built yet";
    missing.clear();
    // The switch now runs on the loading timeline, and 1.5 s takes it past the building at 1.3 s.
    game.step(1.5f);
    EXPECT_NE(MainLayer::getInstance()->getUINode(), nullptr);
    EXPECT_NE(MainLayer::getInstance()->getUINode(), oldView);
    EXPECT_EQ(oldView->getParent(), nullptr) << "the map left the stage";
    oldView->release();
}

TEST_F(FilesOnTheWay, WaitingScreenLeftForAnotherIsNeverBuilt) {
    missing = {"screen-2"};
    screens()->changeScene(SCENE_HOME, true);
    // At 2.0 s the title is overdue and waiting for its files, a later state than in
    // SecondSwitchCancelsTheFirst. Its files arrive right after the second call, and still it must
    // not be built.
    game.step(2.0f);
    screens()->changeScene(SCENE_MAP, true);
    missing.clear();
    game.step(1.5f);
    EXPECT_EQ(game.currentScene(), SCENE_MAP);
    EXPECT_EQ(game.host().count("showBanner"), 1) << "only the map was built";
}
