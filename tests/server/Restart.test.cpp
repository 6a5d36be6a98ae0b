/*
 * Checks what outlives a service: a first TestServer takes reports over HTTP and is destroyed at
 * the end of its block, then a second one, or plain SQL, looks at the same database. The counts
 * must carry on from where they stood, and each report must be one row holding the fields that
 * were sent. The last test also starts from a table made by hand, to pin down when rows are
 * counted and when they are not.
 */
#include "TestStore.h"

#include <gtest/gtest.h>

namespace {

using lumo_test::kGamePackage;
using lumo_test::TestServer;
using lumo_test::TestStore;

const std::string kCheckIn = std::string("app_code=V2024001&app_bag=") + kGamePackage;

TEST(RestartTest, CountsSurviveARestartOnTheSameDatabase) {
    TestStore store;
    ASSERT_TRUE(store.ready());
    {
        TestServer first(store.address());
        ASSERT_TRUE(first.started());
        EXPECT_EQ(first.post("/v1/api/checkCode", kCheckIn), 200);
        EXPECT_EQ(first.post("/v1/api/checkCode", kCheckIn), 200);
        EXPECT_EQ(first.post("/v1/api/commentClick", "country=RU&app_code=V2024001"), 200);
    }
    // The first server is gone by now, so these counts can only have come from the database.
    TestServer second(store.address());
    ASSERT_TRUE(second.started());
    EXPECT_EQ(second.count("check_in"), 2);
    EXPECT_EQ(second.count("rate_us"), 1);
    // A kind nobody has reported reads as 0, not as an error.
    EXPECT_EQ(second.count("more_games"), 0);
    EXPECT_EQ(second.post("/v1/api/checkCode", kCheckIn), 200);
    EXPECT_EQ(second.count("check_in"), 3);
}

TEST(RestartTest, EachReportIsOneRowWithTimeKindAndTheFieldsSent) {
    TestStore store;
    ASSERT_TRUE(store.ready());
    {
        TestServer server(store.address());
        ASSERT_TRUE(server.started());
        ASSERT_EQ(server.post("/v1/api/checkCode", kCheckIn), 200);
        ASSERT_EQ(server.post("/v1/api/moreClick", "country=zh-TW&app_code=B1234567"), 200);
    }
    std::vector<std::string> times;
    std::vector<std::string> rows = store.rows(&times);
    for (const std::string& time : times)
        EXPECT_EQ(time.size(), 24u) << time;  // 2026-01-02T03:04:05.678Z
    // Each row reads kind, country, code and bag, with "-" for a field that was not sent: a
    // check-in has no country, a more-games click no bag.
    EXPECT_EQ(rows, (std::vector<std::string>{
                        std::string("check_in|-|V2024001|") + kGamePackage + "|",
                        "more_games|zh-TW|B1234567|-|",
                    }));
}

// Rows kept by an older service, before the running counts, are counted once when the counts
// are made; from then on the counts are kept up by each report, never by counting the rows,
// so a row added behind the service's back does not show.
TEST(RestartTest, CountsStartFromTheRowsOnceThenFollowEachReport) {
    TestStore store;
    ASSERT_TRUE(store.ready());
    // The table is made before any service runs and has rows but no counts beside it, so the first
    // server has to make them.
    const std::string table =
        lumo_test::testingPostgres()
            ? "CREATE TABLE reports (id BIGSERIAL PRIMARY KEY, time TIMESTAMPTZ NOT NULL"
              " DEFAULT now(), kind TEXT NOT NULL, country TEXT, app_code TEXT, app_bag TEXT)"
            : "CREATE TABLE reports (id INTEGER PRIMARY KEY AUTOINCREMENT, time TEXT NOT NULL"
              " DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now')), kind TEXT NOT NULL,"
              " country TEXT, app_code TEXT, app_bag TEXT)";
    store.query(table);
    store.query(
        "INSERT INTO reports (kind) VALUES ('check_in'), ('check_in'), ('check_in'),"
        " ('rate_us'), ('rate_us')");
    {
        TestServer first(store.address());
        ASSERT_TRUE(first.started());
        EXPECT_EQ(first.count("check_in"), 3);
        EXPECT_EQ(first.count("rate_us"), 2);
        EXPECT_EQ(first.post("/v1/api/checkCode", kCheckIn), 200);
        EXPECT_EQ(first.count("check_in"), 4);
    }
    // The table now holds five check-ins, three old, one posted and this one, yet the second
    // server must still say 4.
    store.query("INSERT INTO reports (kind) VALUES ('check_in')");
    TestServer second(store.address());
    ASSERT_TRUE(second.started());
    EXPECT_EQ(second.count("check_in"), 4);
    EXPECT_EQ(second.post("/v1/api/checkCode", kCheckIn), 200);
    // One more than the kept count of 4; counting the rows afresh would give 6.
    EXPECT_EQ(second.count("check_in"), 5);
    EXPECT_EQ(second.count("rate_us"), 2);
}

}  // namespace
