#pragma once

#include "server/Deadline.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lumo {

// One report as stored: its kind and the fields it carried (absent ones stay NULL).
struct Report {
    std::string kind;
    std::optional<std::string> country;
    std::optional<std::string> appCode;
    std::optional<std::string> appBag;
};

// Stored reports per kind; kinds never reported are absent.
using ReportCounts = std::map<std::string, long long>;

// What became of a batch: only a batch known not to be committed may be refused.
enum class CommitResult { kCommitted, kNotCommitted, kUnknown };

// A database that keeps reports and a running count of them per kind, updated in the same
// transaction as the rows, so reading the counts never scans the rows. Every call returns by
// its deadline. One object serves one thread at a time.
class ReportBackend {
  public:
    virtual ~ReportBackend() = default;
    // Stores every report or none of them, with their counts.
    virtual CommitResult insertAll(const std::vector<Report>& reports, Deadline deadline) = 0;
    // The counts, or nothing when they cannot be read in time.
    virtual std::optional<ReportCounts> countsByKind(Deadline deadline) = 0;
};

}  // namespace lumo
