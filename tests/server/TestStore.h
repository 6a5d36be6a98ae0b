#pragma once
// Where one test keeps its reports: a fresh SQLite file, or a fresh database in the test
// run's PostgreSQL cluster, as the test executable was built for (LUMO_TEST_STORE). The
// rows are read back here with the databases' own clients, not through the service's code.

#include "TestServer.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <unistd.h>
#include <atomic>
#include <fstream>
#include <string>
#include <vector>

#ifndef LUMO_TEST_STORE
#define LUMO_TEST_STORE "sqlite"
#endif
#ifndef LUMO_PG_STATE
#define LUMO_PG_STATE ""
#endif

namespace lumo_test {

inline bool testingPostgres() {
    return std::string(LUMO_TEST_STORE) == "postgresql";
}

// The socket folder of the cluster the test run started, or empty.
inline std::string postgresSocketDir() {
    std::ifstream file(std::string(LUMO_PG_STATE) + "/socket_dir");
    std::string dir;
    std::getline(file, dir);
    return dir;
}

inline std::string postgresAddress(const std::string& database) {
    return "postgresql:///" + database + "?host=" + postgresSocketDir() + "&user=lumo";
}

// One text per row, in id order: "kind|country|app_code|app_bag|", "-" for NULL; the time
// goes to times as ISO 8601 UTC with milliseconds.
const char* const kRowsQuerySqlite =
    "SELECT time, kind, ifnull(country,'-'), ifnull(app_code,'-'), ifnull(app_bag,'-')"
    " FROM reports ORDER BY id";
const char* const kRowsQueryPostgres =
    "SELECT to_char(time AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"'), kind,"
    " coalesce(country,'-'), coalesce(app_code,'-'), coalesce(app_bag,'-')"
    " FROM reports ORDER BY id";

class TestStore {
  public:
    TestStore() {
        if (!testingPostgres()) {
            address_ = "sqlite:" + dir_.file("reports.db");
            return;
        }
        static std::atomic<int> serial{0};
        database_ = "t" + std::to_string(getpid()) + "_" + std::to_string(serial++);
        ok_ = adminCommand("CREATE DATABASE " + database_);
        address_ = postgresAddress(database_);
    }
    ~TestStore() {
        if (!database_.empty())
            adminCommand("DROP DATABASE IF EXISTS " + database_ + " WITH (FORCE)");
    }
    TestStore(const TestStore&) = delete;
    TestStore& operator=(const TestStore&) = delete;

    // False when the database could not be made (no cluster running).
    bool ready() const { return ok_; }
    const std::string& address() const { return address_; }
    // The PostgreSQL database's name (empty for SQLite).
    const std::string& database() const { return database_; }

    std::vector<std::string> rows(std::vector<std::string>* times = nullptr) const {
        std::vector<std::vector<std::string>> table =
            query(testingPostgres() ? kRowsQueryPostgres : kRowsQuerySqlite);
        std::vector<std::string> rows;
        for (const std::vector<std::string>& row : table) {
            if (times) times->push_back(row[0]);
            std::string text;
            for (size_t col = 1; col < row.size(); ++col) text += row[col] + "|";
            rows.push_back(text);
        }
        return rows;
    }

    // Every row of a query's result as texts; NULL reads as "".
    std::vector<std::vector<std::string>> query(const std::string& sql) const {
        return testingPostgres() ? postgresQuery(address_, sql) : sqliteQuery(sql);
    }

  private:
    static bool adminCommand(const std::string& sql) {
        PGconn* conn = PQconnectdb(postgresAddress("postgres").c_str());
        PGresult* result = PQexec(conn, sql.c_str());
        bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
        PQclear(result);
        PQfinish(conn);
        return ok;
    }

    static std::vector<std::vector<std::string>> postgresQuery(const std::string& address,
                                                               const std::string& sql) {
        std::vector<std::vector<std::string>> table;
        PGconn* conn = PQconnectdb(address.c_str());
        PGresult* result = PQexec(conn, sql.c_str());
        if (PQresultStatus(result) == PGRES_TUPLES_OK)
            for (int row = 0; row < PQntuples(result); ++row) {
                table.emplace_back();
                for (int col = 0; col < PQnfields(result); ++col)
                    table.back().push_back(PQgetvalue(result, row, col));
            }
        PQclear(result);
        PQfinish(conn);
        return table;
    }

    std::vector<std::vector<std::string>> sqliteQuery(const std::string& sql) const {
        std::vector<std::vector<std::string>> table;
        sqlite3* db = nullptr;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_open(dir_.file("reports.db").c_str(), &db) == SQLITE_OK &&
            sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK)
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                table.emplace_back();
                for (int col = 0; col < sqlite3_column_count(stmt); ++col) {
                    const unsigned char* text = sqlite3_column_text(stmt, col);
                    table.back().push_back(text ? reinterpret_cast<const char*>(text) : "");
                }
            }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return table;
    }

    ScratchDir dir_;
    std::string database_;
    std::string address_;
    bool ok_ = true;
};

}  // namespace lumo_test
