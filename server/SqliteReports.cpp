#include "server/SqliteReports.h"

#include <sqlite3.h>

#include <algorithm>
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

// The counts start from the rows already there, once, when their table is made.
const char* const kCountsTable =
    "CREATE TABLE report_counts (kind TEXT PRIMARY KEY, count INTEGER NOT NULL);"
    "INSERT INTO report_counts SELECT kind, count(*) FROM reports GROUP BY kind;";

const char* const kInsert =
    "INSERT INTO reports (kind, country, app_code, app_bag) VALUES (?1, ?2, ?3, ?4);";

const char* const kCount =
    "INSERT INTO report_counts (kind, count) VALUES (?1, ?2)"
    " ON CONFLICT (kind) DO UPDATE SET count = count + excluded.count;";

const char* const kCounts = "SELECT kind, count FROM report_counts;";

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
    bool done = sqlite3_step(insert) == SQLITE_DONE;
    sqlite3_reset(insert);
    return done;
}

bool addCount(sqlite3_stmt* count, const std::string& kind, long long added) {
    sqlite3_reset(count);
    sqlite3_bind_text(count, 1, kind.c_str(), int(kind.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(count, 2, added);
    bool done = sqlite3_step(count) == SQLITE_DONE;
    sqlite3_reset(count);
    return done;
}

}  // namespace

SqliteReports::SqliteReports(const std::string& path) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK)
        fail("cannot open report database " + path + ": ");
    sqlite3_busy_timeout(db_, 2000);
    // The mode is kept in the file; a file another program left in rollback mode is switched
    // once no one else has it open. FULL keeps every acknowledged commit through a power cut.
    if (!execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;"))
        fail("cannot prepare report database: ");
    // The tables are made in one transaction, so a file that has the counts has them all
    // and is opened without waiting for a write lock.
    if (!hasCountsTable() &&
        (!execute("BEGIN IMMEDIATE;") || !execute(kSchema) ||
         (!hasCountsTable() && !execute(kCountsTable)) || !execute("COMMIT;"))) {
        std::string reason = sqlite3_errmsg(db_);
        execute("ROLLBACK;");
        fail("cannot prepare report database: ", reason);
    }
    if (sqlite3_prepare_v2(db_, kInsert, -1, &insert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, kCount, -1, &count_, nullptr) != SQLITE_OK)
        fail("cannot prepare report database: ");
}

SqliteReports::~SqliteReports() {
    sqlite3_finalize(insert_);
    sqlite3_finalize(count_);
    sqlite3_close(db_);
}

void SqliteReports::fail(const std::string& what, std::string reason) {
    if (reason.empty()) reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_finalize(insert_);
    sqlite3_finalize(count_);
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error(what + reason);
}

bool SqliteReports::execute(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqliteReports::hasCountsTable() {
    sqlite3_stmt* find = nullptr;
    const char* sql = "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'report_counts'";
    bool found = sqlite3_prepare_v2(db_, sql, -1, &find, nullptr) == SQLITE_OK &&
                 sqlite3_step(find) == SQLITE_ROW;
    sqlite3_finalize(find);
    return found;
}

// Another program holding the file's lock is waited for only until the deadline.
void SqliteReports::waitForLocksUntil(Deadline deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    sqlite3_busy_timeout(db_, int(std::clamp<long long>(left.count(), 1, 60000)));
}

bool SqliteReports::insertRows(const std::vector<Report>& reports) {
    ReportCounts added;
    for (const Report& report : reports) {
        if (!insertOne(insert_, report)) return false;
        ++added[report.kind];
    }
    for (const auto& [kind, count] : added)
        if (!addCount(count_, kind, count)) return false;
    return true;
}

// One transaction for the whole batch: a single commit (and sync) however many it holds.
CommitResult SqliteReports::insertAll(const std::vector<Report>& reports, Deadline deadline) {
    waitForLocksUntil(deadline);
    if (!execute("BEGIN IMMEDIATE;")) return CommitResult::kNotCommitted;
    if (insertRows(reports) && execute("COMMIT;")) return CommitResult::kCommitted;
    execute("ROLLBACK;");
    return CommitResult::kNotCommitted;
}

std::optional<ReportCounts> SqliteReports::countsByKind(Deadline deadline) {
    waitForLocksUntil(deadline);
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, kCounts, -1, &select, nullptr) != SQLITE_OK) return std::nullopt;
    ReportCounts counts;
    int step;
    while ((step = sqlite3_step(select)) == SQLITE_ROW) {
        const unsigned char* kind = sqlite3_column_text(select, 0);
        if (kind) counts[reinterpret_cast<const char*>(kind)] = sqlite3_column_int64(select, 1);
    }
    sqlite3_finalize(select);
    if (step != SQLITE_DONE) return std::nullopt;
    return counts;
}

}  // namespace lumo
