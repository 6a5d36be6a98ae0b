// A page served from another origin (the web build of the game) may read the service's
// game endpoints and gets its preflight answered; nothing is stored by a preflight.
#include "TestServer.h"

#include <gtest/gtest.h>

namespace {

using lumo_test::kFormType;
using lumo_test::kGamePackage;
using lumo_test::ScratchDir;
using lumo_test::TestServer;

const httplib::Headers kFromPage = {{"Origin", "http://127.0.0.1:8918"}};

// Each test gets a fixture of its own, so the counts read by the preflight test are not raised by
// the POSTs of the other one.
class CrossOriginTest : public ::testing::Test {
  protected:
    // Must stay declared before server: members are built in this order and destroyed in reverse,
    // so the directory outlives the server that keeps its database there.
    ScratchDir dir;
    TestServer server{dir.file("reports.db")};

    void SetUp() override { ASSERT_TRUE(server.started()); }
};

struct Endpoint {
    const char* method;
    const char* path;
    std::string body;
    int status;
};

// Both tests walk this table, but the status column holds for the plain request only; a preflight
// is expected to give 204 on every row.
const Endpoint kEndpoints[] = {
    {"POST", "/v1/api/appList", "id=10&country=en-US&limit=5", 200},
    {"POST", "/v1/api/checkCode", std::string("app_code=V2024001&app_bag=") + kGamePackage, 200},
    {"POST", "/v1/api/moreClick", "country=zh-CN&app_code=V2024001", 200},
    {"POST", "/v1/api/commentClick", "country=fa_AF&app_code=V2024001", 200},
    {"POST", "/v1/api/appList", "id=10", 400},  // a refusal is readable too
    {"GET", "/icons/moon_rocket.png", "", 200},
    {"GET", "/icons/no_such_app.png", "", 404},
};

TEST_F(CrossOriginTest, GameEndpointsMayBeReadFromAnyOrigin) {
    for (const Endpoint& e : kEndpoints) {
        httplib::Client client = server.client();
        // The method is a const char*, so one side is made a std::string; a bare == would compare
        // addresses instead of text.
        auto res = std::string(e.method) == "POST"
                       ? client.Post(e.path, kFromPage, e.body, kFormType)
                       : client.Get(e.path, kFromPage);
        ASSERT_TRUE(res) << e.path;
        EXPECT_EQ(res->status, e.status) << e.path;
        EXPECT_EQ(res->get_header_value("Access-Control-Allow-Origin"), "*") << e.path;
    }
}

TEST_F(CrossOriginTest, PreflightIsAnsweredWithTheMethodAndStoresNothing) {
    for (const Endpoint& e : kEndpoints) {
        // A copy for each endpoint, since Headers is a multimap and emplace would pile up a second
        // requested method on a shared one.
        httplib::Headers ask = kFromPage;
        ask.emplace("Access-Control-Request-Method", e.method);
        ask.emplace("Access-Control-Request-Headers", "content-type");
        auto res = server.client().Options(e.path, ask);
        ASSERT_TRUE(res) << e.path;
        EXPECT_EQ(res->status, 204) << e.path;
        EXPECT_EQ(res->get_header_value("Access-Control-Allow-Origin"), "*") << e.path;
        EXPECT_NE(res->get_header_value("Access-Control-Allow-Methods").find(e.method),
                  std::string::npos)
            << e.path;
        // The search is case sensitive: the name is asked for in small letters, yet the answer has
        // to spell it Content-Type.
        EXPECT_NE(res->get_header_value("Access-Control-Allow-Headers").find("Content-Type"),
                  std::string::npos)
            << e.path;
    }
    // The kinds that real POSTs to checkCode, moreClick and commentClick would have raised.
    for (const char* kind : {"check_in", "more_games", "rate_us"})
        EXPECT_EQ(server.count(kind), 0) << kind;
}

}  // namespace
