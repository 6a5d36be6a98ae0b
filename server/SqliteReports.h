#pragma once

#include "server/ReportBackend.h"

#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace lumo {

// Reports in a SQLite file, table "reports", and their counts in "report_counts"; the store
// that needs nothing set up. The file is kept in write-ahead-log mode, so readers never wait
// for a commit and a commit costs one sync.
class SqliteReports : public ReportBackend {
  public:
    // Opens or creates the file; throws std::runtime_error when that fails.
    explicit SqliteReports(const std::string& path);
    ~SqliteReports() override;
    SqliteReports(const SqliteReports&) = delete;
    SqliteReports& operator=(const SqliteReports&) = delete;

    CommitResult insertAll(const std::vector<Report>& reports, Deadline deadline) override;
    std::optional<ReportCounts> countsByKind(Deadline deadline) override;

  private:
    bool execute(const char* sql);
    bool hasCountsTable();
    bool insertRows(const std::vector<Report>& reports);
    void waitForLocksUntil(Deadline deadline);
    void fail(const std::string& what, std::string reason = "");

    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* count_ = nullptr;
};

}  // namespace lumo
