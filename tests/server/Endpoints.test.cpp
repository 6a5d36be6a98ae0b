#include "TestStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace {

using lumo_test::kFormType;
using lumo_test::kGamePackage;
using lumo_test::TestServer;
using lumo_test::TestStore;

const std::string kAppList = "/v1/api/appList";
const std::string kGameListBody = "id=10&country=en-US&limit=1000";

class EndpointsTest : public ::testing::Test {
  protected:
    // Declared before server, whose initializer needs the store's address; the server is also
    // destroyed first, while the store still exists.
    TestStore store;
    TestServer server{store.address()};

    void SetUp() override {
        ASSERT_TRUE(store.ready());
        ASSERT_TRUE(server.started());
    }

    // Posts a form body and parses the reply. It uses EXPECT because ASSERT needs a function
    // returning void, so a failure here does not stop the caller. Without a reply the document
    // stays null, which is why callers check IsObject before they index into it.
    rapidjson::Document appList(const std::string& body) {
        auto res = server.client().Post(kAppList.c_str(), body, kFormType);
        rapidjson::Document doc;
        EXPECT_TRUE(res && res->status == 200);
        if (res) doc.Parse(res->body.c_str());
        return doc;
    }
};

// The encoding HTTP Basic uses, written out here apart from the service's decoder.
std::string base64(const std::string& text) {
    static const char* alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < text.size(); i += 3) {
        size_t bytes = std::min<size_t>(3, text.size() - i);
        unsigned chunk = 0;
        for (size_t k = 0; k < 3; ++k)
            chunk = (chunk << 8) | (k < bytes ? static_cast<unsigned char>(text[i + k]) : 0u);
        for (size_t k = 0; k < 4; ++k)
            out += k <= bytes ? alphabet[(chunk >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

// Gives a marker instead of indexing blindly, since RapidJSON asserts on an absent member. The
// marker matches none of the expected prefixes, so an absent or non-string field fails the
// comparison rather than ending the run.
std::string member(const rapidjson::Value& app, const char* name) {
    if (!app.IsObject() || !app.HasMember(name) || !app[name].IsString()) return "<missing>";
    return app[name].GetString();
}

TEST_F(EndpointsTest, AppListCarriesTheCatalogueWithThisGameThird) {
    rapidjson::Document doc = appList(kGameListBody);
    ASSERT_TRUE(doc.IsObject() && doc.HasMember("data") && doc["data"].HasMember("apps"));
    const rapidjson::Value& apps = doc["data"]["apps"];
    ASSERT_TRUE(apps.IsArray());
    ASSERT_EQ(apps.Size(), 10u);
    EXPECT_EQ(member(apps[2], "app_bag"), kGamePackage);
    for (const rapidjson::Value& app : apps.GetArray()) {
        EXPECT_NE(member(app, "app_name"), "<missing>");
        // rfind with position 0 can only match at the start, so a result of 0 means "begins with"
        // and anything else is npos.
        EXPECT_EQ(member(app, "app_url").rfind("https://", 0), 0u);
        EXPECT_EQ(member(app, "app_bag").rfind("com.brindlefox.", 0), 0u);
        EXPECT_EQ(member(app, "app_image").rfind(server.publicUrl() + "/icons/", 0), 0u);
    }
}

TEST_F(EndpointsTest, EveryListedIconIsServedAsPng) {
    rapidjson::Document doc = appList(kGameListBody);
    ASSERT_TRUE(doc.IsObject());
    for (const rapidjson::Value& app : doc["data"]["apps"].GetArray()) {
        std::string url = member(app, "app_image");
        // Cuts the public address off and leaves "/icons/...", because the client is already bound
        // to this server. It relies on the listed address starting with publicUrl().
        std::string path = url.substr(server.publicUrl().size());
        auto res = server.client().Get(path.c_str());
        ASSERT_TRUE(res) << url;
        EXPECT_EQ(res->status, 200) << url;
        EXPECT_EQ(res->get_header_value("Content-Type"), "image/png");
        // The eight bytes every PNG file starts with. They are compared as well as the header, so
        // an error page sent as image/png would still fail.
        EXPECT_EQ(res->body.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << url;
    }
}

TEST_F(EndpointsTest, AppListHonoursTheLimit) {
    struct Case {
        std::string limit;
        size_t expected;
    };
    // Zero means an empty list, not a default, and a limit above the ten catalogue entries gives
    // all ten rather than an error.
    for (const Case& c : {Case{"0", 0}, Case{"3", 3}, Case{"10", 10}, Case{"999999999", 10}}) {
        rapidjson::Document doc = appList("id=10&country=zh-CN&limit=" + c.limit);
        ASSERT_TRUE(doc.IsObject()) << c.limit;
        EXPECT_EQ(doc["data"]["apps"].Size(), c.expected) << c.limit;
    }
}

// Each report is sent twice and the sum over all kinds is checked after each pair. After the
// second case sent is 4, from 2 check_in and 2 more_games; if moreClick also counted as a
// check_in, the sum would be 6.
TEST_F(EndpointsTest, EachReportIsCountedUnderItsOwnKind) {
    struct Case {
        std::string path, body, kind;
    };
    const Case cases[] = {
        {"/v1/api/checkCode", std::string("app_code=V2024001&app_bag=") + kGamePackage, "check_in"},
        {"/v1/api/moreClick", "country=zh-CN&app_code=V2024001", "more_games"},
        {"/v1/api/commentClick", "country=fa_AF&app_code=V2024001", "rate_us"},
    };
    long long sent = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(server.post(c.path, c.body), 200) << c.path;
        EXPECT_EQ(server.post(c.path, c.body), 200) << c.path;
        sent += 2;
        long long total = 0;
        for (const char* kind : {"check_in", "more_games", "rate_us"}) total += server.count(kind);
        EXPECT_EQ(server.count(c.kind), 2) << c.kind;
        EXPECT_EQ(total, sent) << "another kind was counted for " << c.path;
    }
}

TEST_F(EndpointsTest, StatsPageShowsTheCounts) {
    ASSERT_EQ(server.post("/v1/api/commentClick", "country=other&app_code=V2024001"), 200);
    auto res = server.client().Get("/stats", lumo_test::kMakerHeaders);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_NE(res->get_header_value("Content-Type").find("text/html"), std::string::npos);
    EXPECT_NE(res->body.find("<td>rate_us</td><td>1</td>"), std::string::npos) << res->body;
    EXPECT_NE(res->body.find("<td>check_in</td><td>0</td>"), std::string::npos) << res->body;
}

// The counts are the maker's: only the key from the service's settings opens them.
TEST_F(EndpointsTest, CountsPagesOpenOnlyToTheMakerKey) {
    const std::string key = lumo_test::kMakerKey;
    struct Case {
        std::string authorization;
        int status;
    };
    const Case cases[] = {
        {"", 401},
        {"Bearer " + key, 200},
        {"Basic " + base64("maker:" + key), 200},
        {"Bearer " + key.substr(0, key.size() - 1), 401},
        {"Bearer " + key + "0", 401},
        {"Bearer x" + key.substr(1), 401},
        {"Basic " + base64(key + ":"), 401},
        {"Basic " + base64("maker:" + key.substr(1)), 401},
    };
    for (const char* path : {"/stats", "/stats.json"})
        for (const Case& c : cases) {
            httplib::Headers headers;
            if (!c.authorization.empty()) headers.emplace("Authorization", c.authorization);
            auto res = server.client().Get(path, headers);
            ASSERT_TRUE(res) << path << " " << c.authorization;
            EXPECT_EQ(res->status, c.status) << path << " " << c.authorization;
            if (c.status == 401) {
                EXPECT_EQ(res->get_header_value("WWW-Authenticate").rfind("Basic ", 0), 0u);
                EXPECT_EQ(res->body.find("check_in"), std::string::npos) << res->body;
            }
        }
    // A service given no key keeps the pages shut to everyone.
    TestStore otherStore;
    ASSERT_TRUE(otherStore.ready());
    lumo::ServerOptions options = lumo_test::loopbackOptions(otherStore.address());
    options.makerKey.clear();
    TestServer keyless(options);
    ASSERT_TRUE(keyless.started());
    for (const char* path : {"/stats", "/stats.json"}) {
        auto res = keyless.client().Get(path, lumo_test::kMakerHeaders);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 403) << path;
    }
}

TEST_F(EndpointsTest, MalformedRequestsAreAnswered400AndNotStored) {
    struct Case {
        std::string method, path, body;
    };
    const std::string check = "/v1/api/checkCode";
    const std::string more = "/v1/api/moreClick";
    // The codes probe one rule each: a small first letter, six digits, eight digits, a letter in
    // place of a digit. A repeated field is refused even when both values are well formed. Wrong
    // methods are expected to give 400, not 405, and so are icon names with capitals, another
    // extension or no name at all; a well-formed but unknown icon gives 404 instead.
    const Case cases[] = {
        {"POST", check, ""},
        {"POST", check, "app_code=V2024001"},
        {"POST", check, "app_code=v2024001&app_bag=com.brindlefox.A"},
        {"POST", check, "app_code=V202400&app_bag=com.brindlefox.A"},
        {"POST", check, "app_code=V20240011&app_bag=com.brindlefox.A"},
        {"POST", check, "app_code=VV024001&app_bag=com.brindlefox.A"},
        {"POST", check, "app_code=V2024001&app_bag=../../etc/passwd"},
        {"POST", check, "app_code=V2024001&app_code=V2024002&app_bag=com.brindlefox.A"},
        {"POST", more, "country=zh-CN&app_code"},
        {"POST", more, "country=&app_code=V2024001"},
        {"POST", more, "country=x');DROP TABLE reports;--&app_code=V2024001"},
        {"POST", more, "=zh-CN&app_code=V2024001"},
        {"POST", "/v1/api/commentClick", "country=zh%20CN&app_code=V2024001"},
        {"POST", kAppList, "id=10&country=en-US"},
        {"POST", kAppList, "id=ten&country=en-US&limit=1000"},
        {"POST", kAppList, "id=10&country=en-US&limit=-1"},
        {"GET", check, ""},
        {"GET", kAppList, ""},
        {"PUT", more, "country=zh-CN&app_code=V2024001"},
        {"DELETE", "/v1/api/commentClick", ""},
        {"POST", "/stats", ""},
        {"GET", "/icons/Moon_Rocket.png", ""},
        {"GET", "/icons/moon_rocket.svg", ""},
        {"GET", "/icons/.png", ""},
    };
    for (const Case& c : cases) {
        // Built by hand so that one loop can send any method, including those the service does not
        // take.
        httplib::Request req;
        req.method = c.method;
        req.path = c.path;
        req.body = c.body;
        req.set_header("Content-Type", kFormType);
        auto res = server.client().send(req);
        ASSERT_TRUE(res) << c.method << " " << c.path << " " << c.body;
        EXPECT_EQ(res->status, 400) << c.method << " " << c.path << " " << c.body;
    }
    for (const char* kind : {"check_in", "more_games", "rate_us"}) EXPECT_EQ(server.count(kind), 0);
    // A valid report is still accepted after all the refusals.
    EXPECT_EQ(server.post(more, "country=zh-CN&app_code=V2024001"), 200);
}

TEST_F(EndpointsTest, OversizedBodyIsRefusedAndNotStored) {
    // The text before the padding is 36 bytes, so the body is 65,572 bytes, just over 64 KiB. Its
    // country and app_code are well formed and give no reason for a refusal.
    std::string body = "country=zh-CN&app_code=V2024001&pad=" + std::string(64 * 1024, 'a');
    int status = server.post("/v1/api/moreClick", body);
    // -1 is accepted beside 413, since the server may close the connection before the client has
    // sent everything and read the answer.
    EXPECT_TRUE(status == 413 || status == -1) << status;
    EXPECT_EQ(server.count("more_games"), 0);
}

TEST_F(EndpointsTest, UnknownIconIs404) {
    auto res = server.client().Get("/icons/no_such_app.png");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);
}

TEST_F(EndpointsTest, ReportsFromManyClientsAtOnceAreAllCounted) {
    const int threads = 4, perThread = 25;
    std::vector<std::thread> senders;
    for (int t = 0; t < threads; ++t)
        senders.emplace_back([this] {
            for (int i = 0; i < perThread; ++i)
                server.post("/v1/api/checkCode",
                            std::string("app_code=V2024001&app_bag=") + kGamePackage);
        });
    // All senders must be joined before counting. Their statuses are not looked at; only the full
    // total of 4 * 25 = 100 shows that no report was lost.
    for (std::thread& sender : senders) sender.join();
    EXPECT_EQ(server.count("check_in"), threads * perThread);
}

}  // namespace
