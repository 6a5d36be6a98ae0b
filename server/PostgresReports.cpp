#include "server/PostgresReports.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace lumo {

namespace {

// Several processes may start at once on an empty database; the lock lets one create the
// table while the others wait and then find it. A stalled database fails a batch after the
// timeout instead of holding every report behind it.
const char* const kSetUp =
    "SET statement_timeout = 10000;"
    "BEGIN;"
    "SELECT pg_advisory_xact_lock(7331001);"
    "CREATE TABLE IF NOT EXISTS reports ("
    " id BIGSERIAL PRIMARY KEY,"
    " time TIMESTAMPTZ NOT NULL DEFAULT now(),"
    " kind TEXT NOT NULL,"
    " country TEXT,"
    " app_code TEXT,"
    " app_bag TEXT);"
    "CREATE INDEX IF NOT EXISTS reports_by_kind ON reports(kind);"
    "COMMIT;";

const char* const kCounts = "SELECT kind, count(*) FROM reports GROUP BY kind";

struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

void ignoreNotice(void*, const char*) {}

// "INSERT ... VALUES ($1,$2,$3,$4),($5,...)" for that many rows.
std::string insertStatement(size_t rows) {
    std::string sql = "INSERT INTO reports (kind, country, app_code, app_bag) VALUES ";
    for (size_t row = 0; row < rows; ++row) {
        if (row) sql += ",";
        sql += "(";
        for (size_t col = 1; col <= 4; ++col)
            sql += (col > 1 ? ",$" : "$") + std::to_string(row * 4 + col);
        sql += ")";
    }
    return sql;
}

const char* valueOrNull(const std::optional<std::string>& value) {
    return value ? value->c_str() : nullptr;
}

}  // namespace

PostgresReports::PostgresReports(const std::string& address) {
    conn_ = PQconnectdb(address.c_str());
    if (conn_ && PQstatus(conn_) == CONNECTION_OK) {
        PQsetNoticeProcessor(conn_, ignoreNotice, nullptr);
        Result setUp(PQexec(conn_, kSetUp));
        if (PQresultStatus(setUp.get()) == PGRES_COMMAND_OK) return;
    }
    // The address may hold a password, so only the server's own words are passed on.
    std::string reason = conn_ ? PQerrorMessage(conn_) : "out of memory";
    PQfinish(conn_);
    conn_ = nullptr;
    throw std::runtime_error("cannot open PostgreSQL report database: " + reason);
}

PostgresReports::~PostgresReports() {
    PQfinish(conn_);
}

bool PostgresReports::reconnected() {
    if (PQstatus(conn_) == CONNECTION_OK) return true;
    PQreset(conn_);
    if (PQstatus(conn_) != CONNECTION_OK) return false;
    Result setUp(PQexec(conn_, kSetUp));
    return PQresultStatus(setUp.get()) == PGRES_COMMAND_OK;
}

// One statement, so one transaction: all rows are committed or none. A batch whose outcome
// is unknown (the connection broke mid-way) is reported failed and never sent again, so no
// report can be stored twice.
bool PostgresReports::insertAll(const std::vector<Report>& reports) {
    if (reports.empty()) return true;
    std::lock_guard<std::mutex> lock(mutex_);
    if (!reconnected()) return false;
    std::vector<const char*> values;
    values.reserve(reports.size() * 4);
    for (const Report& report : reports) {
        values.push_back(report.kind.c_str());
        values.push_back(valueOrNull(report.country));
        values.push_back(valueOrNull(report.appCode));
        values.push_back(valueOrNull(report.appBag));
    }
    Result result(PQexecParams(conn_, insertStatement(reports.size()).c_str(), int(values.size()),
                               nullptr, values.data(), nullptr, nullptr, 0));
    return PQresultStatus(result.get()) == PGRES_COMMAND_OK;
}

std::map<std::string, long long> PostgresReports::countsByKind() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::map<std::string, long long> counts;
    Result result(reconnected() ? PQexec(conn_, kCounts) : nullptr);
    // A connection the database dropped shows only when used; reading twice is harmless.
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK && PQstatus(conn_) != CONNECTION_OK)
        result.reset(reconnected() ? PQexec(conn_, kCounts) : nullptr);
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) return counts;
    for (int row = 0; row < PQntuples(result.get()); ++row)
        counts[PQgetvalue(result.get(), row, 0)] =
            std::strtoll(PQgetvalue(result.get(), row, 1), nullptr, 10);
    return counts;
}

}  // namespace lumo
