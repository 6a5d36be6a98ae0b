// The cross-promotion list: requests against loopback services, reply judging, icons,
// language codes and store taps.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/platform/HostBridge.h"
#include "game/service/LumoADManager.h"
#include "game/service/LumoAppManager.h"
#include "tests/service/ServiceTestKit.h"
#include "tests/support/PictureFixtures.h"
#include "tests/support/PngBuilder.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/SdlAllocationSpy.h"

using namespace vg;

using namespace service_test;

namespace {

// Reads the icon in binary mode, so that no platform translates line ends inside the picture. A
// file that cannot be opened gives an empty string, not an error.
std::string iconBytes() {
    std::ifstream in(std::string(LUMO_TEST_ICON_DIR) + "/puddle_jump_pets.png", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Reply bodies are strings. Building one from the range keeps zero bytes, which a conversion from
// a C string would cut at.
std::string textOf(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Keeps the list order, so comparing the result checks the order of the apps as well as which ones
// are present.
std::vector<int> idsOf(const std::vector<LUMOAPP_TYPE>& list) {
    std::vector<int> ids;
    for (const LUMOAPP_TYPE& app : list) ids.push_back(app.id);
    return ids;
}

/// Sends the list request and waits for its reply.
void loadList() {
    LumoAppManager* apps = LumoAppManager::getInstance();
    apps->onLoadAppHttp();
    EXPECT_FALSE(apps->getIsLoadIdle()) << "a sent request is pending";
    // A failed wait ends only this helper, not the calling test, which goes on to its own checks.
    ASSERT_TRUE(pumpUntil([apps] { return apps->getIsLoadIdle(); }));
}

// Installs a recording host around each test. The manager is shared by the whole process, so its
// list is cleared first. The bridge is reset in TearDown, which runs before the host member is
// destroyed, so it does not point at a dead host.
class LumoAppManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setHostBridge(&host);
        host.setReturn("getLanguage", std::string("en"));
        LumoAppManager::getInstance()->clearAppList();  // and what an earlier test refused
    }
    void TearDown() override { setHostBridge(nullptr); }
    RecordingHost host;
};

}  // namespace

TEST_F(LumoAppManagerTest, RealServiceListSkipsThisGame) {
    RealService service;
    ASSERT_TRUE(service.started());
    ASSERT_TRUE(LumoADManager::getInstance()->setBaseUrl(service.url()));
    loadList();
    const auto& list = LumoAppManager::getInstance()->getAppList();
    // An id is the app's place in the reply, counted from 1. This game takes number 3 and is left
    // out, and the apps after it keep their numbers.
    EXPECT_EQ(idsOf(list), (std::vector<int>{1, 2, 4, 5, 6, 7, 8, 9, 10}));
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0].app_name, "Puddle Jump Pets");
    EXPECT_EQ(list[0].app_bag, "com.brindlefox.PuddleJumpPets");
    EXPECT_EQ(list[0].app_image, service.url() + "/icons/puddle_jump_pets.png");
    for (const LUMOAPP_TYPE& app : list) EXPECT_NE(app.app_bag, kGamePackage);
}

TEST_F(LumoAppManagerTest, ThisGameThirdOfFiveGivesGappedIds) {
    ScriptedService service;
    service.reply("/v1/api/appList", {200, listReply(5, 3, service.url() + "/icons")});
    LumoADManager::getInstance()->setBaseUrl(service.url());
    loadList();
    EXPECT_EQ(idsOf(LumoAppManager::getInstance()->getAppList()), (std::vector<int>{1, 2, 4, 5}));
    // The lookup goes by id, not by place in the list: the fourth element here is App5, while id 4
    // is App4.
    EXPECT_EQ(LumoAppManager::getInstance()->getApp(4).app_name, "App4");
    // Comparing the whole vector also proves that exactly one request was sent. The device
    // language "en" gives the "en-US" in it.
    EXPECT_EQ(service.bodies("/v1/api/appList"),
              (std::vector<std::string>{"id=10&country=en-US&limit=1000"}));
}

TEST_F(LumoAppManagerTest, BadRepliesLeaveTheListEmptyAndIdle) {
    // A parser that recurses without a depth limit could run out of stack on 100000 open brackets.
    const std::string nested = std::string(100000, '[') + std::string(100000, ']');
    // The 404 and 500 replies carry a good list, so only their status can refuse them. The "no
    // data" reply has an apps array, but not inside "data".
    const struct {
        const char* what;
        Reply reply;
    } cases[] = {
        {"404", {404, listReply(4, 0, "http://x")}},
        {"500", {500, listReply(4, 0, "http://x")}},
        {"garbage", {200, "<html>not json{", "text/html"}},
        {"truncated", {200, listReply(4, 0, "http://x").substr(0, 60)}},
        {"no data", {200, "{\"code\":0,\"apps\":[{\"app_bag\":\"a\"}]}"}},
        {"apps not an array", {200, "{\"data\":{\"apps\":{\"app_bag\":\"a\"}}}"}},
        {"empty apps", {200, "{\"data\":{\"apps\":[]}}"}},
        {"nested brackets", {200, nested}},
        {"oversized", {200, std::string(LumoAppManager::kMaxListBytes + 1, ' ') + "{}"}},
    };
    ScriptedService service;
    LumoADManager::getInstance()->setBaseUrl(service.url());
    for (const auto& c : cases) {
        // A good list first, so that an emptied list shows the bad reply's effect.
        service.reply("/v1/api/appList", {200, listReply(2, 0, "http://x")});
        loadList();
        ASSERT_EQ(LumoAppManager::getInstance()->getAppList().size(), 2u);
        service.reply("/v1/api/appList", c.reply);
        // A bad reply clears the two apps loaded just before; the old list is not kept as a
        // fallback.
        loadList();
        EXPECT_TRUE(LumoAppManager::getInstance()->getAppList().empty()) << c.what;
        EXPECT_TRUE(LumoAppManager::getInstance()->getIsLoadIdle()) << c.what;
    }
}

TEST_F(LumoAppManagerTest, ClosedPortLeavesTheListEmptyAndIdle) {
    std::string url;
    {
        // The service lives only in this block. Its address stays behind, with a port that was in
        // use a moment ago and now has no listener.
        ScriptedService gone;
        url = gone.url();
    }
    LumoADManager::getInstance()->setBaseUrl(url);
    loadList();
    EXPECT_TRUE(LumoAppManager::getInstance()->getAppList().empty());
    EXPECT_TRUE(LumoAppManager::getInstance()->getIsLoadIdle());
}

TEST(LumoAppManagerParse, DeepNestingAndMissingMembers) {
    // Here the brackets sit where the apps array belongs, so the parser meets them on the path it
    // really reads.
    const std::string deep =
        "{\"data\":{\"apps\":" + std::string(100000, '[') + std::string(100000, ']') + "}}";
    EXPECT_TRUE(LumoAppManager::parseAppList(deep, kGamePackage).empty());
    // Members that are missing or of the wrong kind read as empty text; an element that is
    // no object is no app.
    auto list = LumoAppManager::parseAppList(
        "{\"data\":{\"apps\":[{\"app_name\":7},{},\"x\",{\"app_bag\":\"" +
            std::string(kGamePackage) + "\"},{\"app_name\":\"Five\"}]}}",
        kGamePackage);
    // The five elements take the numbers 1 to 5. The text "x" at 3 is no object and this game at 4
    // is skipped, yet both use up their number, so "Five" keeps id 5.
    ASSERT_EQ(idsOf(list), (std::vector<int>{1, 2, 5}));
    EXPECT_EQ(list[2].app_name, "Five");
    // The number 7 is not turned into the text "7".
    EXPECT_EQ(list[0].app_name, "");
    EXPECT_EQ(list[1].app_url, "");
}

TEST_F(LumoAppManagerTest, OneIconDownloadAtATime) {
    ScriptedService service;
    service.reply("/v1/api/appList", {200, listReply(3, 0, service.url() + "/icons")});
    service.reply("/icons/puddle_jump_pets.png", {200, iconBytes(), "image/png"});
    LumoADManager::getInstance()->setBaseUrl(service.url());
    loadList();
    LumoAppManager* apps = LumoAppManager::getInstance();
    apps->onDownAppHttp(1);
    // Arrives while the first download is pending and is dropped, not queued, so the caller has to
    // ask again later, as is done below.
    apps->onDownAppHttp(2);
    EXPECT_TRUE(apps->getIsDownBusy());
    ASSERT_TRUE(pumpUntil([apps] { return !apps->getIsDownBusy(); }));
    EXPECT_EQ(service.requestCount("/icons/puddle_jump_pets.png"), 1u);
    ASSERT_TRUE(apps->getApp(1).image);
    EXPECT_EQ(apps->getApp(1).image->getWidth(), 128);
    EXPECT_FALSE(apps->getApp(2).image) << "the second request was dropped";
    apps->onDownAppHttp(2);
    ASSERT_TRUE(pumpUntil([apps] { return !apps->getIsDownBusy(); }));
    EXPECT_TRUE(apps->getApp(2).image);
}

TEST_F(LumoAppManagerTest, BadIconsStayMissingAndFreeTheDownload) {
    ScriptedService service;
    const std::string base = service.url() + "/icons";
    // App 3 comes last in the reply, so the last occurrence of the base address belongs to its
    // icon.
    std::string reply = listReply(3, 0, base);
    // App 3's icon is not fetched over http(s) at all.
    reply.replace(reply.rfind(base), base.size(), "file:///etc");
    service.reply("/v1/api/appList", {200, reply});
    LumoADManager::getInstance()->setBaseUrl(service.url());
    loadList();
    LumoAppManager* apps = LumoAppManager::getInstance();
    // A real picture padded past the byte cap still decodes: only the cap refuses it.
    std::string padded = iconBytes();
    padded.resize(LumoAppManager::kMaxIconBytes + 1, '\0');
    ge::Image* direct = ge::Image::create();
    EXPECT_TRUE(direct->initWithEncodedData(reinterpret_cast<const uint8_t*>(padded.data()),
                                            padded.size(), LumoAppManager::kMaxIconSide));
    // The bad replies cover a good picture with a failing status, a small body that is no picture,
    // a body over the byte cap, and a real picture over that cap.
    for (const Reply& bad : {Reply{404, iconBytes(), "image/png"}, Reply{200, "not a picture"},
                             Reply{200, std::string(LumoAppManager::kMaxIconBytes + 1, 'x')},
                             Reply{200, padded, "image/png"}}) {
        // A new list: a refused icon is not fetched again before that.
        apps->clearAppList();
        loadList();
        service.reply("/icons/puddle_jump_pets.png", bad);
        apps->onDownAppHttp(1);
        // The busy flag must fall after a refusal as well, or the next case could not start its
        // download.
        ASSERT_TRUE(pumpUntil([apps] { return !apps->getIsDownBusy(); }));
        EXPECT_FALSE(apps->getApp(1).image) << "status " << bad.status;
    }
    const size_t fetched = service.requestCount("/icons/puddle_jump_pets.png");
    // An address that is not http(s) starts nothing, so the flag is checked at once, without
    // pumping, and the request count must stay as it was.
    apps->onDownAppHttp(3);
    EXPECT_FALSE(apps->getIsDownBusy());
    EXPECT_EQ(service.requestCount("/icons/puddle_jump_pets.png"), fetched);
}

TEST_F(LumoAppManagerTest, IconsClaimingHugeSizesAreRefusedWithoutTheirMemory) {
    using picture_fixtures::encoded;
    const std::string png = iconBytes();
    const std::vector<uint8_t> pngBytes(png.begin(), png.end()), jpeg = encoded(64, 48, true);
    const int side = LumoAppManager::kMaxIconSide;
    // At four bytes a pixel, 30000 x 30000 would need 3.6 billion bytes. The third case is only 8
    // pixels high, so its side and not its area must refuse it. The last is a JPEG sent as
    // image/png and still stored, so the content type does not decide.
    const struct {
        const char* what;
        std::string bytes;
        bool stored;
    } cases[] = {
        {"png claiming 30000 x 30000",
         textOf(picture_fixtures::pngClaiming(pngBytes, 30000, 30000)), false},
        {"jpeg claiming 30000 x 30000", textOf(picture_fixtures::jpegClaiming(jpeg, 30000, 30000)),
         false},
        {"png one past the side cap", textOf(picture_fixtures::pngClaiming(pngBytes, side + 1, 8)),
         false},
        {"jpeg of the icon's own size", textOf(jpeg), true},
    };
    ScriptedService service;
    service.reply("/v1/api/appList", {200, listReply(1, 0, service.url() + "/icons")});
    LumoADManager::getInstance()->setBaseUrl(service.url());
    loadList();
    LumoAppManager* apps = LumoAppManager::getInstance();
    for (const auto& c : cases) {
        // The size bounds make sure that the fixture is neither empty nor big, so a large buffer
        // could only come from the claimed dimensions.
        ASSERT_GT(c.bytes.size(), 100u) << c.what;
        ASSERT_LT(c.bytes.size(), 40000u) << c.what << ": tiny on the wire";
        apps->clearAppList();
        loadList();
        service.reply("/icons/puddle_jump_pets.png", {200, c.bytes, "image/png"});
        size_t largest = 0;
        {
            // The spy covers the download and decoding only. Its result is copied out before the
            // block ends, because the spy is gone after it.
            SdlAllocationSpy spy(64u << 20);
            apps->onDownAppHttp(1);
            ASSERT_TRUE(pumpUntil([apps] { return !apps->getIsDownBusy(); }));
            largest = spy.largest();
        }
        EXPECT_EQ(bool(apps->getApp(1).image), c.stored) << c.what;
        // The limit is 1 MB. The 64 x 48 picture that is stored needs about 12 KB at four bytes a
        // pixel, far below it.
        EXPECT_LT(largest, size_t(1) << 20) << c.what << ": asked SDL for a buffer that big";
    }
}

TEST_F(LumoAppManagerTest, ARefusedIconIsFetchedOnceAndAnUnreachableOneNotHammered) {
    // A 64 x 64 icon whose image data inflates 256 MB of zeros past the picture: 256 KB.
    const std::vector<uint8_t> flood = png_builder::png({64, 64, 8, 6, 0}, size_t(256) << 20);
    // The file fits under the byte cap, so that cap cannot be what refuses it; the surplus shows
    // only while inflating.
    ASSERT_LT(flood.size(), LumoAppManager::kMaxIconBytes);
    // One reply each for a refusal by content, by size and by status.
    const Reply refused[] = {
        {200, textOf(flood), "image/png"},
        {200, std::string(3u << 20, 'x'), "image/png"},  // over the byte cap
        {404, iconBytes(), "image/png"},
    };
    ScriptedService service;
    LumoADManager::getInstance()->setBaseUrl(service.url());
    service.reply("/v1/api/appList", {200, listReply(1, 0, service.url() + "/icons")});
    LumoAppManager* apps = LumoAppManager::getInstance();
    for (const Reply& reply : refused) {
        apps->clearAppList();
        loadList();
        service.reply("/icons/puddle_jump_pets.png", reply);
        // The service counts over all cases, so each case measures the growth from here.
        const size_t before = service.requestCount("/icons/puddle_jump_pets.png");
        // As a slot waiting for its icon asks, many times over.
        for (int ask = 0; ask < 20; ++ask) {
            apps->onDownAppHttp(1);
            // Waiting until the download is idle matters: the rule of one download at a time then
            // cannot explain why the later 19 asks send nothing. Only the remembered refusal can.
            ASSERT_TRUE(pumpUntil([apps] { return !apps->getIsDownBusy(); }));
        }
        EXPECT_EQ(service.requestCount("/icons/puddle_jump_pets.png") - before, 1u)
            << "status " << reply.status << ", " << reply.body.size() << " bytes";
        EXPECT_FALSE(apps->getApp(1).image);
    }
    // No reply at all (port 9 refuses): tried once, then left alone for the retry pause.
    apps->clearAppList();
    service.reply("/v1/api/appList", {200, listReply(1, 0, "http://127.0.0.1:9/icons")});
    loadList();
    apps->onDownAppHttp(1);
    // Proves that a download was really attempted. Without it, the last check would also pass if
    // nothing had ever been started.
    ASSERT_TRUE(apps->getIsDownBusy());
    ASSERT_TRUE(pumpUntil([apps] { return !apps->getIsDownBusy(); }));
    // Asked again straight away, so this shows that there is a pause but not how long it lasts.
    apps->onDownAppHttp(1);
    EXPECT_FALSE(apps->getIsDownBusy()) << "fetched again right after failing";
}

// "zh-Hant" and what follows it give Taiwan, other "zh" codes China. Portuguese needs its region:
// "pt-BR" and "pt-PT" are known, while "pt" and "pt-AO" fall back to "en-US". Case counts, so "RU"
// stays "RU" but "ru" falls back as well.
TEST(LumoAppManagerLanguage, CodeTable) {
    const struct {
        const char* device;
        const char* code;
    } cases[] = {
        {"zh", "zh-CN"},    {"zh-Hans", "zh-CN"}, {"zh-Hant", "zh-TW"}, {"zh-Hant-HK", "zh-TW"},
        {"en", "en-US"},    {"ar", "ar-SA"},      {"fa", "fa-IR"},      {"fr-CA", "fr-FR"},
        {"de", "de-DE"},    {"it", "it-IT"},      {"ja", "ja-JP"},      {"ko", "ko-KR"},
        {"ro", "ro-RO"},    {"es", "es-ES"},      {"th", "th-TH"},      {"tr", "tr-TR"},
        {"ur", "ur-PK"},    {"vi", "vi-VN"},      {"IN", "IN"},         {"RU", "RU"},
        {"ru", "en-US"},    {"pt-BR", "pt-BR"},   {"pt-PT", "pt-PT"},   {"pt", "en-US"},
        {"pt-AO", "en-US"}, {"nl", "en-US"},      {"z", "en-US"},       {"", "en-US"},
        {"ZH", "en-US"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LumoAppManager::languageCodeFor(c.device), c.code) << "device " << c.device;
    }
}

// The second device language changes nothing, because the first code is kept. The test needs a
// manager that has not worked out its code yet; otherwise the host would not be asked at all and
// the count would be 0.
TEST_F(LumoAppManagerTest, LanguageCodeIsWorkedOutOnce) {
    host.setReturn("getLanguage", std::string("zh-Hant"));
    EXPECT_EQ(LumoAppManager::getInstance()->getCountry(), "zh-TW");
    host.setReturn("getLanguage", std::string("en"));
    EXPECT_EQ(LumoAppManager::getInstance()->getCountry(), "zh-TW");
    EXPECT_EQ(host.count("getLanguage"), 1);
}

TEST_F(LumoAppManagerTest, ClickHandsTheStoreLinkToTheHost) {
    ScriptedService service;
    // The second of the three apps is this game, so the list holds ids 1 and 3.
    service.reply("/v1/api/appList", {200, listReply(3, 2, "http://x")});
    LumoADManager::getInstance()->setBaseUrl(service.url());
    loadList();
    LumoAppManager::getInstance()->clickApp(3);
    LumoAppManager::getInstance()->clickApp(2);  // this game: not in the list
    auto calls = host.callsTo("onOpenOther");
    // Both taps reach the host, even the one for an id that is not in the list; that one passes an
    // empty link. The count is asserted first because the lines below index into the calls.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(std::get<std::string>(calls[0].args.at(0)), "https://brindlefox.example/apps/App3");
    EXPECT_EQ(std::get<std::string>(calls[1].args.at(0)), "");
    // An unknown id answers with an app whose id is 0, a number no listed app has, as ids start at
    // 1.
    EXPECT_EQ(LumoAppManager::getInstance()->getApp(2).id, 0);
    LumoAppManager::getInstance()->clearAppList();
    EXPECT_TRUE(LumoAppManager::getInstance()->getAppList().empty());
}
