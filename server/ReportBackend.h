#pragma once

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

// A database that keeps reports. Each call is safe from any thread.
class ReportBackend {
  public:
    virtual ~ReportBackend() = default;
    // Stores every report or none of them; true once they are durably committed.
    virtual bool insertAll(const std::vector<Report>& reports) = 0;
    // Number of stored reports per kind; kinds never reported are absent.
    virtual std::map<std::string, long long> countsByKind() = 0;
};

}  // namespace lumo
