// The service identity: country codes from the host's country, asked once; the settings.
#include <gtest/gtest.h>

#include "game/platform/HostBridge.h"
#include "game/service/LumoADManager.h"
#include "tests/support/RecordingHost.h"

using namespace vg;

// A host code matches only as two exact capital letters: "cn", "CN " and "USA" all end as "other".
// The results are compared as exact text and differ in form, such as "fa_AF" with an underscore
// and plain "RU".
TEST(LumoADManager, CountryTable) {
    const struct {
        const char* host;
        const char* code;
    } cases[] = {
        {"CN", "zh-CN"}, {"TW", "zh-TW"},  {"MO", "zh-MO"},  {"SA", "ar-SA"},  {"YE", "ar-YE"},
        {"US", "en-US"}, {"CB", "en-CB"},  {"MX", "es-MX"},  {"LI", "de-LI"},  {"MC", "fr-MC"},
        {"BN", "ms-BN"}, {"BR", "pt-BR"},  {"PT", "pt-PT"},  {"MV", "div-MV"}, {"KE", "sw-KE"},
        {"SI", "sl-SI"}, {"VN", "vi-VN"},  {"AF", "fa_AF"},  {"IR", "fa-IR"},  {"RU", "RU"},
        {"IN", "IN"},    {"CH", "CH"},     {"NO", "NO"},     {"XX", "other"},  {"", "other"},
        {"cn", "other"}, {"CN ", "other"}, {"USA", "other"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LumoADManager::countryForHostCode(c.host), c.code) << "host code " << c.host;
    }
}

TEST(LumoADManager, TableHoldsTheHundredAndNineCodes) {
    int known = 0;
    for (char a = 'A'; a <= 'Z'; ++a) {
        for (char b = 'A'; b <= 'Z'; ++b) {
            // Each comparison adds 0 or 1 over all 676 pairs of capitals, so an entry added or
            // lost shows up even if the sample table above does not name it.
            known += LumoADManager::countryForHostCode(std::string{a, b}) != "other";
        }
    }
    EXPECT_EQ(known, 109);
}

TEST(LumoADManager, HostIsAskedOncePerRun) {
    RecordingHost host;
    setHostBridge(&host);
    // "QQ" is not in the table, so the first answer is "other". That answer is kept too: "TW"
    // would give "zh-TW" if the host were asked again. The test needs a manager that has not yet
    // asked for the country.
    host.setReturn("getCountry", std::string("QQ"));
    EXPECT_EQ(LumoADManager::getInstance()->getCountry(), "other");
    host.setReturn("getCountry", std::string("TW"));
    EXPECT_EQ(LumoADManager::getInstance()->getCountry(), "other");
    EXPECT_EQ(host.count("getCountry"), 1);
    // The host is a local object, so the bridge must let go of it before the test returns.
    setHostBridge(nullptr);
}

TEST(LumoADManager, SettingsAcceptOnlyWellFormedValues) {
    LumoADManager* ad = LumoADManager::getInstance();
    // The starting values are read first, before the setters below change the shared manager.
    EXPECT_EQ(ad->getPackageId(), "com.brindlefox.VanityGlowParlor");
    EXPECT_TRUE(LumoADManager::isAppCode(ad->getAppCode()));
    EXPECT_EQ(ad->getBaseUrl().compare(0, 8, "https://"), 0);

    // Each sample misses the accepted form, one capital and seven digits, in its own way:
    // lowercase, six digits, eight digits, two letters, a hyphen, nothing.
    for (const char* bad : {"v2024001", "V202400", "V20240011", "VV024001", "V2024-01", ""})
        EXPECT_FALSE(ad->setAppCode(bad)) << bad;
    EXPECT_TRUE(ad->setAppCode("K1234567"));
    EXPECT_EQ(ad->getAppCode(), "K1234567");

    for (const char* bad : {"ftp://host", "file:///etc", "127.0.0.1:8917", "http://", ""})
        EXPECT_FALSE(ad->setBaseUrl(bad)) << bad;
    // A refused address leaves the earlier one in place.
    EXPECT_EQ(ad->getBaseUrl().compare(0, 8, "https://"), 0);
    // Both trailing slashes are dropped, so a path such as "/v1/api/appList" can be appended
    // directly.
    EXPECT_TRUE(ad->setBaseUrl("http://127.0.0.1:8917//"));
    EXPECT_EQ(ad->getBaseUrl(), "http://127.0.0.1:8917");
}

TEST(LumoADManager, PageHostTakesItsSettingThenItsOriginThenKeepsTheUrl) {
    LumoADManager* ad = LumoADManager::getInstance();
    const std::string kept = "https://kept.example";
    struct Case {
        const char* setting;
        const char* origin;
        bool taken;
        const char* url;
    } cases[] = {
        {"http://10.0.0.5:8917/", "http://127.0.0.1:8918", true, "http://10.0.0.5:8917"},
        {"", "http://127.0.0.1:8918", true, "http://127.0.0.1:8918"},
        {"javascript:alert(1)", "https://game.example", true, "https://game.example"},
        {"file:///etc", "null", false, "https://kept.example"},
        {"", "", false, "https://kept.example"},
        {"ftp://x", "file://", false, "https://kept.example"},
    };
    for (const Case& c : cases) {
        // Set anew for each case, so that a refusal shows as this address and not as the result of
        // the case before.
        ASSERT_TRUE(ad->setBaseUrl(kept));
        EXPECT_EQ(ad->useServiceFrom(c.setting, c.origin), c.taken) << c.setting << " " << c.origin;
        EXPECT_EQ(ad->getBaseUrl(), c.url) << c.setting << " " << c.origin;
    }
}
