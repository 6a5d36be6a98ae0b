// The host bridge: method names and signatures, skipped missing methods, the banner flags
// and strip, the banner maths and the rewarded-video flow.
#include <gtest/gtest.h>

#include <functional>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "game/ads/LockManager.h"
#include "game/platform/HostBridge.h"
#include "game/platform/SDKManager.h"
#include "game/state/DataManager.h"
#include "tests/support/GameHarness.h"

using namespace vg;

namespace {

// One row of the table below: the method name and signature the host should be asked for, and the
// call that should cause it. Holding the call as a std::function lets calls that take text sit
// beside those that take nothing.
struct BridgeCase {
    const char* method;
    const char* signature;
    std::function<void()> call;
};

// Answers false for a node that is missing as well as for one that is hidden. An EXPECT_FALSE on
// it therefore does not prove that the node exists; a later EXPECT_TRUE on the same name does.
bool spriteVisible(const char* name) {
    ge::Node* node = ge::Director::getInstance()->getRunningScene()->getChildByName(name);
    return node && node->isVisible();
}

}  // namespace

TEST(SDKManager, EveryCallReachesTheHostByNameAndSignature) {
    GameHarness game;
    const BridgeCase cases[] = {
        {"showBanner", "()V", [] { SDKManager::showBanner(); }},
        {"hideBanner", "()V", [] { SDKManager::hideBanner(); }},
        {"getBannerHeight", "()Ljava/lang/String;", [] { SDKManager::getBannerHeight(); }},
        {"setBannerY", "(Ljava/lang/String;)V", [] { SDKManager::setBannerY(); }},
        {"showChartBoostInterstitial", "()V", [] { SDKManager::showCBInterstial(); }},
        {"showAdmobInterstitial", "()V", [] { SDKManager::showAmobInterstial(); }},
        {"addRewardVideo", "()V", [] { SDKManager::addRewardVideo(); }},
        {"showRewardVideo", "()V", [] { SDKManager::showRewardVideo(); }},
        {"showCommon", "()V", [] { SDKManager::showCommon(); }},
        {"onCommon", "()V", [] { SDKManager::onCommon(); }},
        {"getLanguage", "()Ljava/lang/String;", [] { SDKManager::getLanguage(); }},
        {"getCountry", "()Ljava/lang/String;", [] { SDKManager::getCountry(); }},
        {"onOpenOther", "(Ljava/lang/String;)V", [] { SDKManager::onOpenOther("market://x"); }},
        {"onYinSiZhengCe", "()V", [] { SDKManager::onYinSiZhengCe(); }},
    };
    for (const BridgeCase& c : cases) {
        // Empties the record, so that the single call counted below belongs to this row and not to
        // the one before.
        game.host().clear();
        c.call();
        // This has to be an ASSERT, because the next line reads element 0, which an empty record
        // does not have.
        ASSERT_EQ(game.host().calls().size(), 1u) << c.method;
        const HostCall& call = game.host().calls()[0];
        EXPECT_EQ(call.method, c.method);
        EXPECT_EQ(call.signature, c.signature) << c.method;
        EXPECT_EQ(call.classPath, getHostSettings().bridgeClassPath) << c.method;
        // With a start position of 0, rfind can match only at the front, which makes this a prefix
        // test. "(Ljava/lang/String;)V" takes text and needs one argument, while
        // "()Ljava/lang/String;" only returns text and needs none.
        const bool takesText = std::string(c.signature).rfind("(Ljava/lang/String;)", 0) == 0;
        EXPECT_EQ(call.args.size(), takesText ? 1u : 0u) << c.method;
    }
    // The loop checks only how many arguments there are, so the text itself is checked here. The
    // last row left no onOpenOther call in the record, so at(0) is this one.
    SDKManager::onOpenOther("market://x");
    EXPECT_EQ(std::get<std::string>(game.host().callsTo("onOpenOther").at(0).args.at(0)),
              "market://x");
}

TEST(SDKManager, MissingMethodsAreSkippedWithEmptyResults) {
    GameHarness game;
    game.host().setMissing("getLanguage");
    game.host().setMissing("getCountry");
    game.host().setMissing("getBannerHeight");
    // The prepared answer must lose to the missing mark: getting "" rather than "de" shows that
    // the method was skipped.
    game.host().setReturn("getLanguage", std::string("de"));
    EXPECT_EQ(SDKManager::getLanguage(), "");
    EXPECT_EQ(SDKManager::getCountry(), "");
    EXPECT_EQ(SDKManager::getBannerHeight(), 15) << "no host part, no cut-out";
    // From here on there is no bridge at all, which is a different case from a bridge that lacks
    // the method.
    setHostBridge(nullptr);
    EXPECT_EQ(SDKManager::getLanguage(), "");
    SDKManager::showBanner();  // no host at all: nothing to call, no crash
    // The wish for a banner is noted even though no host could be told about it.
    EXPECT_TRUE(DataManager::getInstance()->getBannerVisible());
}

// The height is the number at the start of the host's text, plus the top inset, plus 15. For
// example 50 + 24 + 15 = 89, and "32px" with an inset of 10 gives 32 + 10 + 15 = 57. Text without
// a leading number counts as 0, which leaves 15. The Y sent to the host is the inset alone,
// written without decimals.
TEST(SDKManager, BannerHeightAndYFollowTheHostTextAndTheTopInset) {
    struct Case {
        const char* hostText;
        float inset;
        int height;
        const char* y;
    };
    const Case cases[] = {
        {"50", 24.f, 89, "24"},
        {"50", 0.f, 65, "0"},
        {"abc", 0.f, 15, "0"},
        {"32px", 10.f, 57, "10"},
    };
    for (const Case& c : cases) {
        HarnessOptions options;
        options.safeAreaTop = c.inset;
        // The inset is an option of the harness, so each row needs a harness of its own. The game
        // is not launched, because launching sends a setBannerY too and would upset the count of
        // one below.
        GameHarness game(options);
        game.host().setReturn("getBannerHeight", std::string(c.hostText));
        EXPECT_EQ(SDKManager::getBannerHeight(), c.height) << c.hostText;
        SDKManager::setBannerY();
        auto calls = game.host().callsTo("setBannerY");
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(std::get<std::string>(calls[0].args.at(0)), c.y);
    }
}

// Two separate flags decide about the strip: the host has reported a loaded banner, and the game
// wants one. This test sets the loaded flag first; the next one takes the opposite order.
TEST(SDKManager, StripAppearsOnlyWhenBannerIsLoadedAndWanted) {
    GameHarness game;
    game.host().setReturn("getBannerHeight", std::string("50"));
    game.launch();
    ASSERT_TRUE(game.findNode("banner_bg") == nullptr) << "hidden at start";
    EXPECT_FALSE(spriteVisible("banner_bg"));

    SDKManager::onBannerSuccess();  // loaded while the logo wants no banner
    EXPECT_FALSE(spriteVisible("banner_bg"));
    EXPECT_FALSE(spriteVisible("__ads"));

    SDKManager::showBanner();
    EXPECT_TRUE(spriteVisible("banner_bg"));
    EXPECT_TRUE(spriteVisible("__ads"));

    // Hiding takes back only the wish. The loaded flag stays set, as the last check shows.
    SDKManager::hideBanner();
    EXPECT_FALSE(spriteVisible("banner_bg"));
    EXPECT_FALSE(DataManager::getInstance()->getBannerVisible());

    SDKManager::onBannerSuccess();  // a second report changes nothing
    EXPECT_FALSE(spriteVisible("banner_bg"));
    EXPECT_TRUE(DataManager::getInstance()->getBannerSuccess());
}

// No showBanner follows the load report, so the report itself has to reveal the strip.
TEST(SDKManager, BannerLoadingWhileWantedShowsTheStripAtOnce) {
    GameHarness game;
    game.launch();
    SDKManager::showBanner();
    EXPECT_FALSE(spriteVisible("banner_bg"));
    SDKManager::onBannerSuccess();
    EXPECT_TRUE(spriteVisible("banner_bg"));
    EXPECT_TRUE(spriteVisible("__ads"));
}

TEST(SDKManager, BannerStripCoversInsetBannerAndMargin) {
    HarnessOptions options;
    options.safeAreaTop = 24.f;
    GameHarness game(options);
    // Must come before the launch, because the strip already has its final size once the launch is
    // over.
    game.host().setReturn("getBannerHeight", std::string("50"));
    game.launch();
    ge::Scene* scene = ge::Director::getInstance()->getRunningScene();
    ge::Node* strip = scene->getChildByName("banner_bg");
    ge::Node* ads = scene->getChildByName("__ads");
    ASSERT_TRUE(strip && ads);
    // The strip has to be 50 + 24 + 15 = 89 high. The scales are a tenth of the lengths to cover:
    // 89 / 10 = 8.9 and 768 / 10 = 76.8.
    EXPECT_FLOAT_EQ(strip->getScaleY(), 8.9f);
    EXPECT_FLOAT_EQ(strip->getScaleX(), 76.8f);
    EXPECT_FLOAT_EQ(strip->getPositionY(), 1024.f);
    EXPECT_FLOAT_EQ(ads->getPositionY(), 1024.f - 89.f);
    // The test never calls setBannerY, so this first call comes from the launch.
    EXPECT_EQ(std::get<std::string>(game.host().callsTo("setBannerY").at(0).args.at(0)), "24");
}

// One load is good for one showing: the host's report sets the flag and showRewardVideo clears it.
TEST(SDKManager, RewardVideoFlagFollowsLoadAndShow) {
    GameHarness game;
    game.launch();
    EXPECT_FALSE(SDKManager::isRewardVideoLoader());
    SDKManager::onRewardVideoSuccess();
    EXPECT_TRUE(SDKManager::isRewardVideoLoader());
    SDKManager::showRewardVideo();
    EXPECT_FALSE(SDKManager::isRewardVideoLoader()) << "cleared before the host call";
    EXPECT_EQ(game.host().count("showRewardVideo"), 1);
}

TEST(SDKManager, EitherVideoCloseBringsTheMusicBack) {
    GameHarness game;
    game.launch();
    // Runs once for a video closed early and once for one watched to the end. Each round reports a
    // new load, since showing used up the last one.
    for (bool complete : {false, true}) {
        SDKManager::onRewardVideoSuccess();
        SDKManager::showRewardVideo();
        EXPECT_FLOAT_EQ(ge::Audio::getInstance()->getMusicVolume(), 0.f) << complete;
        SDKManager::onRewardVideoClose(complete);
        EXPECT_FLOAT_EQ(ge::Audio::getInstance()->getMusicVolume(), 1.f) << complete;
    }
    // Counted over both rounds: neither way of closing the video may bring up an interstitial.
    EXPECT_EQ(game.host().count("showAdmobInterstitial"), 0);
}
