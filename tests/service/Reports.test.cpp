// The three reports: exact bodies, and their arrival at the real service.
#include <gtest/gtest.h>

#include "game/platform/HostBridge.h"
#include "game/service/LumoADManager.h"
#include "game/service/LumoAppManager.h"
#include "game/service/LumoCheckManager.h"
#include "game/service/LumoRateUsManager.h"
#include "tests/service/ServiceTestKit.h"
#include "tests/support/RecordingHost.h"

using namespace vg;

using namespace service_test;

// The host bridge and its country answer are set before any report goes out, because two of the
// three bodies carry a value made from it: "AF" becomes "fa_AF".
TEST(Reports, BodiesAsSent) {
    RecordingHost host;
    setHostBridge(&host);
    host.setReturn("getCountry", std::string("AF"));
    ScriptedService service;
    LumoADManager::getInstance()->setBaseUrl(service.url());
    LumoCheckManager::getInstance()->onCheckHttp();
    LumoRateUsManager::getInstance()->onClickRateUsHttp();
    LumoAppManager::getInstance()->onClickAppHttp();
    // The three requests may arrive in any order, so the wait is for one on each path and the
    // bodies are then read by path.
    ASSERT_TRUE(pumpUntil([&] {
        return service.requestCount("/v1/api/checkCode") &&
               service.requestCount("/v1/api/moreClick") &&
               service.requestCount("/v1/api/commentClick");
    }));
    const std::string code = LumoADManager::getInstance()->getAppCode();
    // Comparing the whole list, not just its first entry, also proves that the path was posted to
    // exactly once.
    EXPECT_EQ(service.bodies("/v1/api/checkCode"),
              (std::vector<std::string>{"app_code=" + code +
                                        "&app_bag=com.brindlefox.VanityGlowParlor"}));
    EXPECT_EQ(service.bodies("/v1/api/commentClick"),
              (std::vector<std::string>{"country=fa_AF&app_code=" + code}));
    EXPECT_EQ(service.bodies("/v1/api/moreClick"),
              (std::vector<std::string>{"country=fa_AF&app_code=" + code}));
    // Two bodies carry the country, yet the host was asked for it once.
    EXPECT_EQ(host.count("getCountry"), 1);
    // The host is a local object, so the bridge is cleared before it goes out of scope and nothing
    // can call through a dead pointer.
    setHostBridge(nullptr);
}

TEST(Reports, RealServiceCountsEachReport) {
    RecordingHost host;
    setHostBridge(&host);
    host.setReturn("getCountry", std::string("CN"));
    RealService service;
    ASSERT_TRUE(service.started());
    LumoADManager::getInstance()->setBaseUrl(service.url());
    LumoCheckManager::getInstance()->onCheckHttp();
    LumoRateUsManager::getInstance()->onClickRateUsHttp();
    // Sent twice on purpose: rate_us must reach 2 while the others stay at 1, so the service adds
    // up reports and keeps the kinds apart.
    LumoRateUsManager::getInstance()->onClickRateUsHttp();
    LumoAppManager::getInstance()->onClickAppHttp();
    // count() gives -1 when the statistics can't be read, which matches none of these numbers, so
    // the wait simply tries again.
    EXPECT_TRUE(pumpUntil([&] {
        return service.count("check_in") == 1 && service.count("rate_us") == 2 &&
               service.count("more_games") == 1;
    }));
    // The server counts a report before its reply reaches the game: wait for the replies too.
    EXPECT_TRUE(pumpUntil([] { return ge::HttpClient::getInstance()->getPendingCount() == 0; }));
    setHostBridge(nullptr);
}

TEST(Reports, NoServiceFailsSilently) {
    std::string url;
    {
        // The server lives only in this block. Its address is copied out first, and its destructor
        // then stops it, so the report below goes to a port where it no longer listens.
        ScriptedService gone;
        url = gone.url();
    }
    LumoADManager::getInstance()->setBaseUrl(url);
    LumoCheckManager::getInstance()->onCheckHttp();
    // A failed request must still finish: the pending count has to return to 0 within the time
    // limit.
    EXPECT_TRUE(pumpUntil([] { return ge::HttpClient::getInstance()->getPendingCount() == 0; }));
}
