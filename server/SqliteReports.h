#pragma once

#include "server/ReportBackend.h"

#include <mutex>

struct sqlite3;
struct sqlite3_stmt;

namespace lumo {

// Reports in a SQLite file, table "reports"; the store that needs nothing set up.
class SqliteReports : public ReportBackend {
  public:
    // Opens or creates the file; throws std::runtime_error when that fails.
    explicit SqliteReports(const std::string& path);
    ~SqliteReports() override;
    SqliteReports(const SqliteReports&) = delete;
    SqliteReports& operator=(const SqliteReports&) = delete;

    bool insertAll(const std::vector<Report>& reports) override;
    std::map<std::string, long long> countsByKind() override;

  private:
    bool execute(const char* sql);
    void fail(const std::string& what);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    std::mutex mutex_;
};

}  // namespace lumo
