#include "server/SqliteReports.h"

#include <sqlite3.h>

#include <stdexcept>

namespace lumo {

namespace {

const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS reports ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " time TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now')),"
    " kind TEXT NOT NULL,"
    " country TEXT,"
    " app_code TEXT,"
    " app_bag TEXT);"
    "CREATE INDEX IF NOT EXISTS reports_by_kind ON reports(kind);";

const char* const kInsert =
    "INSERT INTO reports (kind, country, app_code, app_bag) VALUES (?1, ?2, ?3, ?4);";

const char* const kCounts = "SELECT kind, COUNT(*) FROM reports GROUP BY kind;";

void bindText(sqlite3_stmt* stmt, int index, const std::optional<std::string>& value) {
    if (!value) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    sqlite3_bind_text(stmt, index, value->c_str(), int(value->size()), SQLITE_TRANSIENT);
}

bool insertOne(sqlite3_stmt* insert, const Report& report) {
    sqlite3_reset(insert);
    sqlite3_bind_text(insert, 1, report.kind.c_str(), int(report.kind.size()), SQLITE_TRANSIENT);
    bindText(insert, 2, report.country);
    bindText(insert, 3, report.appCode);
    bindText(insert, 4, report.appBag);
    return sqlite3_step(insert) == SQLITE_DONE;
}

}  // namespace

SqliteReports::SqliteReports(const std::string& path) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK)
        fail("cannot open report database " + path + ": ");
    sqlite3_busy_timeout(db_, 2000);
    if (!execute(kSchema)) fail("cannot prepare report database: ");
    if (sqlite3_prepare_v2(db_, kInsert, -1, &insert_, nullptr) != SQLITE_OK)
        fail("cannot prepare report database: ");
}

SqliteReports::~SqliteReports() {
    sqlite3_finalize(insert_);
    sqlite3_close(db_);
}

void SqliteReports::fail(const std::string& what) {
    std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_finalize(insert_);
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error(what + reason);
}

bool SqliteReports::execute(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// One transaction for the whole batch: a single commit (and sync) however many it holds.
bool SqliteReports::insertAll(const std::vector<Report>& reports) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!execute("BEGIN IMMEDIATE;")) return false;
    for (const Report& report : reports) {
        if (!insertOne(insert_, report)) {
            sqlite3_reset(insert_);
            execute("ROLLBACK;");
            return false;
        }
    }
    sqlite3_reset(insert_);
    if (execute("COMMIT;")) return true;
    execute("ROLLBACK;");
    return false;
}

std::map<std::string, long long> SqliteReports::countsByKind() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::map<std::string, long long> counts;
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, kCounts, -1, &select, nullptr) != SQLITE_OK) return counts;
    while (sqlite3_step(select) == SQLITE_ROW) {
        const unsigned char* kind = sqlite3_column_text(select, 0);
        if (kind) counts[reinterpret_cast<const char*>(kind)] = sqlite3_column_int64(select, 1);
    }
    sqlite3_finalize(select);
    return counts;
}

}  // namespace lumo
