#pragma once

#include "server/ReportBackend.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace lumo {

class FormBody;

// The reports the game sends, one row each (time, kind and the fields it carried), in SQLite
// or PostgreSQL. Reports that arrive while a commit is under way wait and are committed
// together in the next one, so many clients share each sync to disk; each is acknowledged
// only after its own commit.
class ReportStore {
  public:
    enum class Outcome { kStored, kFailed, kBusy };
    using Done = std::function<void(Outcome)>;

    // "sqlite:FILE", a "postgresql://" (or "postgres://") address, or a bare SQLite file
    // path. Opens or creates the store; throws std::runtime_error when that fails.
    explicit ReportStore(const std::string& address);
    // Commits whatever is still waiting, then closes.
    ~ReportStore();
    ReportStore(const ReportStore&) = delete;
    ReportStore& operator=(const ReportStore&) = delete;

    // True when the address names a store this service can open.
    static bool isAddress(const std::string& address);

    // Stores the fields "country", "app_code" and "app_bag" of the body (NULL when not sent)
    // and waits for the commit.
    bool add(const std::string& kind, const FormBody& body);
    // Queues the report; done is called once, on the store's own thread, after its commit,
    // or at once with kBusy when too many reports are already waiting.
    void addAsync(const std::string& kind, const FormBody& body, Done done);
    // Number of stored reports per kind; kinds never reported are absent.
    std::map<std::string, long long> countsByKind() const;
    // Returns once every report queued so far has been committed and answered.
    void flush();

  private:
    struct Pending {
        Report report;
        Done done;
    };
    void commitLoop();

    std::unique_ptr<ReportBackend> backend_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Pending> queue_;
    bool committing_ = false;
    bool stopping_ = false;
    std::thread committer_;
};

}  // namespace lumo
