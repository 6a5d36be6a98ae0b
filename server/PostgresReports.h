#pragma once

#include "server/ReportBackend.h"

#include <mutex>

struct pg_conn;

namespace lumo {

// Reports in a PostgreSQL database, table "reports", shared by any number of service
// processes on any number of machines.
class PostgresReports : public ReportBackend {
  public:
    // Connects with a libpq address ("postgresql://user@host/db") and creates the table when
    // it is missing; throws std::runtime_error when either fails.
    explicit PostgresReports(const std::string& address);
    ~PostgresReports() override;
    PostgresReports(const PostgresReports&) = delete;
    PostgresReports& operator=(const PostgresReports&) = delete;

    bool insertAll(const std::vector<Report>& reports) override;
    std::map<std::string, long long> countsByKind() override;

  private:
    bool reconnected();

    pg_conn* conn_ = nullptr;
    std::mutex mutex_;
};

}  // namespace lumo
