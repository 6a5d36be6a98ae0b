#pragma once

#include <map>
#include <mutex>
#include <string>

struct sqlite3;

namespace lumo {

class FormBody;

// The reports the game sends, one row each (time, kind and the fields it carried), in SQLite.
// Shared by the server's worker threads, so every statement runs under one lock.
class ReportStore {
  public:
    // Opens or creates the database file; throws std::runtime_error when that fails.
    explicit ReportStore(const std::string& path);
    ~ReportStore();
    ReportStore(const ReportStore&) = delete;
    ReportStore& operator=(const ReportStore&) = delete;

    // Stores the fields "country", "app_code" and "app_bag" of the body (NULL when not sent).
    bool add(const std::string& kind, const FormBody& body);
    // Number of stored reports per kind; kinds never reported are absent.
    std::map<std::string, long long> countsByKind() const;

  private:
    void execute(const char* sql);

    sqlite3* db_ = nullptr;
    mutable std::mutex mutex_;
};

}  // namespace lumo
