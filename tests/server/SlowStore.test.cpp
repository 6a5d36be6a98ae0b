// The SQLite file is busy in another program's hands (a backup, a long query, a copy): reports
// are answered in time and the ones refused are never stored; the counts are still read.
#include "RawConnection.h"
#include "TestStore.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <thread>
#include <vector>

namespace {

using lumo_test::RawConnection;
using lumo_test::ScratchDir;
using lumo_test::TestServer;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

std::string checkInRequest(int serial) {
    std::string body = "app_code=V" + std::to_string(1000000 + serial) + "&app_bag=com.a.b";
    return "POST /v1/api/checkCode HTTP/1.1\r\nHost: t\r\n"
           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Another program's connection to the file, holding its write lock until released.
class HeldLock {
  public:
    HeldLock(const std::string& path, const char* begin = "BEGIN IMMEDIATE") {
        if (sqlite3_open(path.c_str(), &db_) == SQLITE_OK)
            held_ = sqlite3_exec(db_, begin, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~HeldLock() { release(); }
    bool held() const { return held_; }
    void release() {
        if (db_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }
    std::string scalar(const char* sql) const {
        sqlite3_stmt* stmt = nullptr;
        std::string value;
        if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
            value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        return value;
    }

  private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};

// The codes stored, in code order (reports sent at once may arrive in any order).
std::vector<std::string> storedCodes(const std::string& path) {
    std::vector<std::string> codes;
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT app_code FROM reports ORDER BY app_code", -1, &stmt,
                           nullptr) == SQLITE_OK)
        while (sqlite3_step(stmt) == SQLITE_ROW)
            codes.push_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return codes;
}

std::string code(int serial) {
    return "V" + std::to_string(1000000 + serial);
}

double millisSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

TEST(SlowStoreTest, ReportsPastTheWaitingLimitAreRefusedAtOnceAndTheOthersStored) {
    ScratchDir dir;
    const std::string file = dir.file("reports.db");
    lumo::ServerOptions options = lumo_test::loopbackOptions(file);
    options.waitingReports = 2;
    TestServer server(options);
    ASSERT_TRUE(server.started());
    HeldLock lock(file);
    ASSERT_TRUE(lock.held());

    // The first report's commit waits on the lock; two more wait behind it; the rest find
    // the queue full.
    std::vector<RawConnection> clients;
    clients.emplace_back(server.port());
    ASSERT_TRUE(clients[0].send(checkInRequest(0)));
    std::this_thread::sleep_for(milliseconds(300));
    for (int i = 1; i < 7; ++i) {
        clients.emplace_back(server.port());
        ASSERT_TRUE(clients.back().send(checkInRequest(i)));
        std::this_thread::sleep_for(milliseconds(20));
    }
    for (int i = 3; i < 7; ++i) EXPECT_EQ(clients[i].readReply(milliseconds(500)), 503) << i;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(clients[i].readReply(milliseconds(200)), -1) << i;
    lock.release();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(clients[i].readReply(milliseconds(4000)), 200) << i;
    EXPECT_EQ(storedCodes(file), (std::vector<std::string>{code(0), code(1), code(2)}));
}

TEST(SlowStoreTest, AReportNotStoredInTimeIsRefusedAndNeverStoredLater) {
    ScratchDir dir;
    const std::string file = dir.file("reports.db");
    lumo::ServerOptions options = lumo_test::loopbackOptions(file);
    options.reportTime = milliseconds(800);
    TestServer server(options);
    ASSERT_TRUE(server.started());
    HeldLock lock(file);
    ASSERT_TRUE(lock.held());
    std::vector<RawConnection> clients;
    auto start = Clock::now();
    for (int i = 0; i < 3; ++i) {
        clients.emplace_back(server.port());
        ASSERT_TRUE(clients.back().send(checkInRequest(i)));
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(clients[i].readReply(milliseconds(3000)), 503) << i;
    EXPECT_LT(millisSince(start), 800 + 500) << "the report time is 0.8 s";
    lock.release();
    std::this_thread::sleep_for(milliseconds(300));
    EXPECT_EQ(server.post("/v1/api/checkCode", "app_code=V1000009&app_bag=com.a.b"), 200);
    EXPECT_EQ(storedCodes(file), (std::vector<std::string>{code(9)}));
}

// Write-ahead logging: a program writing to the file does not stop the counts being read,
// and the mode is kept in the file for every program that opens it.
TEST(SlowStoreTest, CountsAreReadWhileAnotherProgramWritesToTheFile) {
    ScratchDir dir;
    const std::string file = dir.file("reports.db");
    TestServer server(file);
    ASSERT_TRUE(server.started());
    ASSERT_EQ(server.post("/v1/api/checkCode", "app_code=V1000001&app_bag=com.a.b"), 200);
    HeldLock lock(file, "BEGIN EXCLUSIVE");
    ASSERT_TRUE(lock.held());
    EXPECT_EQ(lock.scalar("PRAGMA journal_mode"), "wal");
    auto start = Clock::now();
    EXPECT_EQ(server.count("check_in"), 1);
    EXPECT_LT(millisSince(start), 500);
}

// Every connection is busy with a report the store has not answered yet: a new one is told
// the service is full and closed at once, and the others are answered once the store is back.
TEST(SlowStoreTest, ConnectionsPastTheCapWhileAllAreBusyAreRefusedAtOnce) {
    ScratchDir dir;
    const std::string file = dir.file("reports.db");
    lumo::ServerOptions options = lumo_test::loopbackOptions(file);
    options.maxConnections = 3;
    TestServer server(options);
    ASSERT_TRUE(server.started());
    HeldLock lock(file);
    ASSERT_TRUE(lock.held());
    std::vector<RawConnection> busy;
    for (int i = 0; i < 3; ++i) {
        busy.emplace_back(server.port());
        ASSERT_TRUE(busy.back().send(checkInRequest(i)));
    }
    std::this_thread::sleep_for(milliseconds(200));
    for (int extra = 0; extra < 3; ++extra) {
        RawConnection refused(server.port());
        auto start = Clock::now();
        ASSERT_TRUE(refused.connected());
        EXPECT_EQ(refused.readReply(milliseconds(1000)), 503) << extra;
        EXPECT_TRUE(refused.closedWithin(milliseconds(500))) << extra;
        EXPECT_LT(millisSince(start), 500) << extra;
    }
    lock.release();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(busy[size_t(i)].readReply(milliseconds(4000)), 200) << i;
    EXPECT_EQ(storedCodes(file), (std::vector<std::string>{code(0), code(1), code(2)}));
}

}  // namespace
