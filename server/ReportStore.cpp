#include "server/ReportStore.h"

#include "server/FormBody.h"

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

// Owns a prepared statement for the length of one call.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    sqlite3_stmt* get() const { return stmt_; }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

void bindField(sqlite3_stmt* stmt, int index, const FormBody& body, const char* name) {
    if (!body.has(name)) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    std::string value = body.get(name);
    sqlite3_bind_text(stmt, index, value.c_str(), int(value.size()), SQLITE_TRANSIENT);
}

}  // namespace

ReportStore::ReportStore(const std::string& path) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("cannot open report database " + path + ": " + reason);
    }
    sqlite3_busy_timeout(db_, 2000);
    execute(kSchema);
}

ReportStore::~ReportStore() {
    sqlite3_close(db_);
}

void ReportStore::execute(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) == SQLITE_OK) return;
    std::string reason = error ? error : "unknown error";
    sqlite3_free(error);
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error("cannot prepare report database: " + reason);
}

bool ReportStore::add(const std::string& kind, const FormBody& body) {
    std::lock_guard<std::mutex> lock(mutex_);
    Statement insert(db_, kInsert);
    if (!insert.get()) return false;
    sqlite3_bind_text(insert.get(), 1, kind.c_str(), int(kind.size()), SQLITE_TRANSIENT);
    bindField(insert.get(), 2, body, "country");
    bindField(insert.get(), 3, body, "app_code");
    bindField(insert.get(), 4, body, "app_bag");
    return sqlite3_step(insert.get()) == SQLITE_DONE;
}

std::map<std::string, long long> ReportStore::countsByKind() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::map<std::string, long long> counts;
    Statement select(db_, kCounts);
    if (!select.get()) return counts;
    while (sqlite3_step(select.get()) == SQLITE_ROW) {
        const unsigned char* kind = sqlite3_column_text(select.get(), 0);
        if (kind)
            counts[reinterpret_cast<const char*>(kind)] = sqlite3_column_int64(select.get(), 1);
    }
    return counts;
}

}  // namespace lumo
