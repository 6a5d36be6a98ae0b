#pragma once

#include "server/PgConnection.h"
#include "server/ReportBackend.h"

#include <string>

namespace lumo {

// Reports in a PostgreSQL database, table "reports", and their counts in "report_counts",
// shared by any number of service processes on any number of machines.
class PostgresReports : public ReportBackend {
  public:
    // Connects with a libpq address ("postgresql://user@host/db") and creates the tables
    // when they are missing, by the deadline; throws std::runtime_error when that fails.
    PostgresReports(const std::string& address, Deadline deadline);

    CommitResult insertAll(const std::vector<Report>& reports, Deadline deadline) override;
    std::optional<ReportCounts> countsByKind(Deadline deadline) override;

  private:
    bool ready(Deadline deadline);
    CommitResult tryInsert(const std::vector<Report>& reports, Deadline deadline);

    PgConnection conn_;
    // Which of the count rows this process adds to, so processes seldom wait on each other.
    std::string shard_;
};

}  // namespace lumo
