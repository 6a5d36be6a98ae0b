// The title screen's rate-us button and privacy link.
#include <gtest/gtest.h>

#include "game/ads/RateUsView.h"
#include "game/ads/YinSiZhengCeShuPingView.h"
#include "game/service/LumoAppManager.h"
#include "game/shell/LanguageManager.h"
#include "game/state/SceneIds.h"
#include "tests/service/ServiceGame.h"

using namespace vg;

using namespace service_test;

// The language is set before both views are created, so this covers the picture a new view picks,
// not a change under a live one. Languages 5 and 13 expect the same button picture, while the
// privacy link must still show a different child for each of them.
TEST(Prompts, RateButtonPictureFollowsTheLanguage) {
    GameHarness game;
    const struct {
        int language;
        const char* picture;
    } cases[] = {{1, "rateus/pingjia_zhongwen.png"},
                 {2, "rateus/pingjia_yingwen.png"},
                 {5, "rateus/pingjia.png"},
                 {13, "rateus/pingjia.png"}};
    for (const auto& c : cases) {
        LanguageManager::getInstance()->setCurrentLanguage(c.language);
        RateUsView* view = RateUsView::create();
        ASSERT_NE(view, nullptr);
        ge::Node* common = view->getUINode()->getChildByName("common");
        EXPECT_TRUE(ServiceGame::endsWith(ServiceGame::pictureOf(common), c.picture))
            << "language " << c.language << ": " << ServiceGame::pictureOf(common);
        YinSiZhengCeShuPingView* link = YinSiZhengCeShuPingView::create();
        // Each visible child adds one to the sum. The tag check alone would pass with no child
        // visible at all, so the sum must come to exactly 1.
        int shown = 0;
        for (ge::Node* picture : link->getUINode()->getChildByName("yinsizhengce")->getChildren()) {
            if (picture->isVisible()) {
                EXPECT_EQ(picture->getTag(), c.language);
            }
            shown += picture->isVisible();
        }
        EXPECT_EQ(shown, 1);
    }
}

struct OnTheTitle : ::testing::Test {
    // Declared before the game because the game's initialiser reads service.url(). Members are
    // destroyed in reverse order, so the server also outlives the game that talks to it.
    ScriptedService service;
    ServiceGame game{service.url()};
    void SetUp() override {
        game.harness().host().setReturn("getCountry", std::string("BR"));
        game.harness().launch();
        game.harness().step(4.f);
        ASSERT_EQ(game.harness().currentScene(), SCENE_HOME);
        // Drops the host calls recorded during launch, so the counts in the tests come from their
        // own taps.
        game.harness().host().clear();
    }
};

TEST_F(OnTheTitle, RateTapReleasedAnywhereOpensTheRatingAndCountsIt) {
    ge::Node* common = game.harness().findNode("common");
    ASSERT_NE(common, nullptr);
    const ge::Vec2 at = GameHarness::centreOf(common);
    // The drag starts on the button and is released at (300, 500), and it still counts as a press.
    // With the plain tap after it, the host is called twice and two reports are posted.
    game.harness().drag(at, ge::Vec2(300.f, 500.f), 0.2f);
    game.harness().tap(at);
    EXPECT_EQ(game.harness().host().count("onCommon"), 2);
    ASSERT_TRUE(game.runUntil([&] { return service.requestCount("/v1/api/commentClick") == 2; }));
    const std::string code = LumoADManager::getInstance()->getAppCode();
    EXPECT_EQ(service.bodies("/v1/api/commentClick")[0], "country=pt-BR&app_code=" + code);
}

TEST_F(OnTheTitle, PrivacyLinkOpensOnlyWhenReleasedOnIt) {
    ge::Node* links = game.harness().findNode("yinsizhengce");
    ASSERT_NE(links, nullptr);
    ge::Node* shown = nullptr;
    for (ge::Node* picture : links->getChildren()) {
        if (picture->isVisible()) shown = picture;
    }
    ASSERT_NE(shown, nullptr);
    const ge::Vec2 at = GameHarness::centreOf(shown);
    // Released 300 points above the link, the touch must not open it. Checking for 0 here, before
    // the tap, shows that the place of release decides; the tap then brings the count to 1.
    game.harness().drag(at, ge::Vec2(at.x, at.y + 300.f), 0.2f);
    EXPECT_EQ(game.harness().host().count("onYinSiZhengCe"), 0);
    game.harness().tap(at);
    EXPECT_EQ(game.harness().host().count("onYinSiZhengCe"), 1);
}

TEST_F(OnTheTitle, TouchesMissingThePromptsReachTheTitle) {
    ASSERT_TRUE(game.harness().tapNode("start"));
    game.harness().step(1.5f);
    EXPECT_EQ(game.harness().currentScene(), SCENE_JUQING);
    EXPECT_EQ(game.harness().host().count("onCommon"), 0);
    EXPECT_EQ(game.harness().host().count("onYinSiZhengCe"), 0);
}
