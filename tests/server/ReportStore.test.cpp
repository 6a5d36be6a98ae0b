/*
 * Checks the report store directly, with no HTTP server in between: it keeps hostile text as plain
 * data, stores queued reports once each, and throws from its constructor when the database cannot
 * be opened. Each storing test takes a fresh TestStore and opens a ReportStore on its address.
 * Results are read back through the store's counts or by SQL on the table itself.
 */
#include "server/ReportStore.h"
#include "server/FormBody.h"

#include "TestStore.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using lumo::FormBody;
using lumo::ReportStore;
using lumo_test::TestStore;

TEST(ReportStoreTest, ValuesAreStoredAsDataNeverAsSql) {
    TestStore where;
    ASSERT_TRUE(where.ready());
    ReportStore store(where.address());
    // Unescaped, the quote in the country would close the SQL string and drop the table, and the
    // second add would then fail.
    auto body = FormBody::parse("country=x'); DROP TABLE reports; --&app_code=\"quoted\"");
    ASSERT_TRUE(body);
    EXPECT_TRUE(store.add("rate_us", *body));
    EXPECT_TRUE(store.add("it's", *body));
    auto counts = store.countsByKind();
    ASSERT_TRUE(counts);
    EXPECT_EQ((*counts)["rate_us"], 1);
    EXPECT_EQ((*counts)["it's"], 1);
}

// Reports queued together share commits; each must still be one row of its own.
TEST(ReportStoreTest, ReportsQueuedTogetherAreEachStoredOnce) {
    TestStore where;
    ASSERT_TRUE(where.ready());
    const int kReports = 3000;
    {
        ReportStore store(where.address());
        std::atomic<int> stored{0};
        std::vector<std::thread> senders;
        // Thread t takes every third number from t on (0, 3, 6...; 1, 4, 7...), so no two threads
        // send the same code.
        for (int t = 0; t < 3; ++t)
            senders.emplace_back([&, t] {
                for (int i = t; i < kReports; i += 3) {
                    std::string code = std::to_string(1000000 + i);
                    auto body = FormBody::parse("country=RU&app_code=V" + code);
                    store.addAsync("rate_us", *body, [&](ReportStore::Outcome outcome) {
                        if (outcome == ReportStore::Outcome::kStored) ++stored;
                    });
                }
            });
        for (std::thread& sender : senders) sender.join();
        // The callbacks write to the local counter, so the queue must be emptied before the
        // counter is read and goes out of scope.
        store.flush();
        EXPECT_EQ(stored, kReports);
    }
    auto codes = where.query("SELECT count(*), count(DISTINCT app_code) FROM reports");
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0], (std::vector<std::string>{"3000", "3000"}));
}

TEST(ReportStoreTest, UnopenableDatabaseThrows) {
    lumo_test::ScratchDir dir;
    std::vector<std::string> addresses = {dir.file("missing/folder/reports.db"), dir.path()};
    if (lumo_test::testingPostgres())
        addresses = {lumo_test::postgresAddress("no_such_database"),
                     "postgresql:///x?host=" + dir.path() + "&user=lumo"};
    for (const std::string& address : addresses)
        EXPECT_THROW(ReportStore{address}, std::runtime_error) << address;
}

}  // namespace
