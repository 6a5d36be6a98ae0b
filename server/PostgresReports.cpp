#include "server/PostgresReports.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <random>
#include <stdexcept>

namespace lumo {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kShards = 16;

// Several processes may start at once on an empty database; the lock lets one create the
// tables while the others wait and then find them. Tables that exist are left alone, so a
// connection made again takes no lock on them. The counts start from the rows already there,
// once, when their table is made. The server's own timeouts end work the service has given
// up on: a statement past its time, a transaction left open by a dropped connection.
const char* const kSetUp =
    "SET statement_timeout = 10000;"
    "SET idle_in_transaction_session_timeout = 10000;"
    "BEGIN;"
    "SET LOCAL statement_timeout = 0;"
    "SELECT pg_advisory_xact_lock(7331001);"
    "DO $$ BEGIN"
    " IF to_regclass('reports') IS NULL THEN"
    "  CREATE TABLE reports ("
    "   id BIGSERIAL PRIMARY KEY,"
    "   time TIMESTAMPTZ NOT NULL DEFAULT now(),"
    "   kind TEXT NOT NULL,"
    "   country TEXT,"
    "   app_code TEXT,"
    "   app_bag TEXT);"
    "  CREATE INDEX reports_by_kind ON reports(kind);"
    " END IF;"
    " IF to_regclass('report_counts') IS NULL THEN"
    "  CREATE TABLE report_counts ("
    "   kind TEXT NOT NULL, shard INTEGER NOT NULL, count BIGINT NOT NULL,"
    "   PRIMARY KEY (kind, shard));"
    "  INSERT INTO report_counts SELECT kind, 0, count(*) FROM reports GROUP BY kind;"
    " END IF;"
    " END $$;"
    "COMMIT;";

const char* const kCounts = "SELECT kind, sum(count)::bigint FROM report_counts GROUP BY kind";

// One statement adds the rows and their counts: "WITH added AS (INSERT ... VALUES ($1,$2,$3,
// $4),($5,...) RETURNING kind) INSERT INTO report_counts ...", the shard being the last value.
std::string insertStatement(size_t rows) {
    std::string sql =
        "WITH added AS (INSERT INTO reports (kind, country, app_code, app_bag) VALUES ";
    for (size_t row = 0; row < rows; ++row) {
        if (row) sql += ",";
        sql += "(";
        for (size_t col = 1; col <= 4; ++col)
            sql += (col > 1 ? ",$" : "$") + std::to_string(row * 4 + col);
        sql += ")";
    }
    return sql + " RETURNING kind) INSERT INTO report_counts (kind, shard, count) SELECT kind, $" +
           std::to_string(rows * 4 + 1) +
           "::integer, count(*) FROM added GROUP BY kind"
           " ON CONFLICT (kind, shard) DO UPDATE SET count = report_counts.count + EXCLUDED.count";
}

const char* valueOrNull(const std::optional<std::string>& value) {
    return value ? value->c_str() : nullptr;
}

bool succeeded(const PgConnection::Result& result, const char* tag = nullptr) {
    if (!result || PQresultStatus(result.get()) != PGRES_COMMAND_OK) return false;
    return !tag || std::string(PQcmdStatus(result.get())) == tag;
}

}  // namespace

PostgresReports::PostgresReports(const std::string& address, Deadline deadline)
    : conn_(address), shard_(std::to_string(std::random_device()() % kShards)) {
    // The address may hold a password, so only libpq's and the server's words are passed on.
    if (!ready(deadline))
        throw std::runtime_error("cannot open PostgreSQL report database: " + conn_.lastError());
}

bool PostgresReports::ready(Deadline deadline) {
    if (conn_.isOpen()) return true;
    if (!conn_.open(deadline)) return false;
    if (succeeded(conn_.run(kSetUp, {}, deadline))) return true;
    conn_.drop();
    return false;
}

// The rows go in an explicit transaction, and COMMIT is sent only with time left to hear its
// answer: a batch given up on before COMMIT was sent is surely not stored (the dropped
// connection rolls it back), so it can be refused. Only a COMMIT sent and never answered
// leaves the outcome unknown, and that batch is never sent again.
CommitResult PostgresReports::tryInsert(const std::vector<Report>& reports, Deadline deadline) {
    Deadline bodyDeadline = Clock::now() + (deadline - Clock::now()) * 3 / 4;
    if (!ready(bodyDeadline)) return CommitResult::kNotCommitted;
    std::vector<const char*> values;
    values.reserve(reports.size() * 4 + 1);
    for (const Report& report : reports) {
        values.push_back(report.kind.c_str());
        values.push_back(valueOrNull(report.country));
        values.push_back(valueOrNull(report.appCode));
        values.push_back(valueOrNull(report.appBag));
    }
    values.push_back(shard_.c_str());
    if (!succeeded(conn_.run("BEGIN", {}, bodyDeadline)) ||
        !succeeded(conn_.run(insertStatement(reports.size()), values, bodyDeadline))) {
        // Nothing can commit now; dropping the connection rolls the transaction back.
        conn_.drop();
        return CommitResult::kNotCommitted;
    }
    PgConnection::Result commit = conn_.run("COMMIT", {}, deadline);
    if (!commit) return CommitResult::kUnknown;
    return succeeded(commit, "COMMIT") ? CommitResult::kCommitted : CommitResult::kNotCommitted;
}

CommitResult PostgresReports::insertAll(const std::vector<Report>& reports, Deadline deadline) {
    if (reports.empty()) return CommitResult::kCommitted;
    const auto budget = deadline - Clock::now();
    CommitResult result = tryInsert(reports, deadline);
    // A connection the database dropped (a restart, a failover) shows only when used, and
    // fails at once; with most of the time still left the batch goes again through a new
    // one, as it was surely not stored. A stall uses the time up, so it is not tried twice.
    if (result == CommitResult::kNotCommitted && deadline - Clock::now() > budget / 2)
        result = tryInsert(reports, deadline);
    return result;
}

std::optional<ReportCounts> PostgresReports::countsByKind(Deadline deadline) {
    PgConnection::Result result;
    for (int attempt = 0; attempt < 2 && !result; ++attempt)
        if (ready(deadline)) result = conn_.run(kCounts, {}, deadline);
    if (!result || PQresultStatus(result.get()) != PGRES_TUPLES_OK) return std::nullopt;
    ReportCounts counts;
    for (int row = 0; row < PQntuples(result.get()); ++row)
        counts[PQgetvalue(result.get(), row, 0)] =
            std::strtoll(PQgetvalue(result.get(), row, 1), nullptr, 10);
    return counts;
}

}  // namespace lumo
