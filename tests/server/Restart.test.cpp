#include "TestServer.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using lumo_test::kGamePackage;
using lumo_test::ScratchDir;
using lumo_test::TestServer;

const std::string kCheckIn = std::string("app_code=V2024001&app_bag=") + kGamePackage;

TEST(RestartTest, CountsSurviveARestartOnTheSameDatabase) {
    ScratchDir dir;
    {
        TestServer first(dir.file("reports.db"));
        ASSERT_TRUE(first.started());
        EXPECT_EQ(first.post("/v1/api/checkCode", kCheckIn), 200);
        EXPECT_EQ(first.post("/v1/api/checkCode", kCheckIn), 200);
        EXPECT_EQ(first.post("/v1/api/commentClick", "country=RU&app_code=V2024001"), 200);
    }
    TestServer second(dir.file("reports.db"));
    ASSERT_TRUE(second.started());
    EXPECT_EQ(second.count("check_in"), 2);
    EXPECT_EQ(second.count("rate_us"), 1);
    EXPECT_EQ(second.count("more_games"), 0);
    EXPECT_EQ(second.post("/v1/api/checkCode", kCheckIn), 200);
    EXPECT_EQ(second.count("check_in"), 3);
}

TEST(RestartTest, EachReportIsOneRowWithTimeKindAndTheFieldsSent) {
    ScratchDir dir;
    {
        TestServer server(dir.file("reports.db"));
        ASSERT_TRUE(server.started());
        ASSERT_EQ(server.post("/v1/api/checkCode", kCheckIn), 200);
        ASSERT_EQ(server.post("/v1/api/moreClick", "country=zh-TW&app_code=B1234567"), 200);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file("reports.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT time, kind, ifnull(country,'-'), ifnull(app_code,'-'),"
                                 " ifnull(app_bag,'-') FROM reports ORDER BY id",
                                 -1, &stmt, nullptr),
              SQLITE_OK);
    std::vector<std::string> rows;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        std::string time = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        EXPECT_EQ(time.size(), 24u) << time;  // 2026-01-02T03:04:05.678Z
        std::string row;
        for (int col = 1; col < 5; ++col)
            row += std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, col))) + "|";
        rows.push_back(row);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    EXPECT_EQ(rows, (std::vector<std::string>{
                        std::string("check_in|-|V2024001|") + kGamePackage + "|",
                        "more_games|zh-TW|B1234567|-|",
                    }));
}

}  // namespace
