#pragma once

#include "server/ReportBackend.h"
#include "server/StoreLimits.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lumo {

class FormBody;

// The reports the game sends, one row each (time, kind and the fields it carried), in SQLite
// or PostgreSQL. Reports that arrive while a commit is under way wait and are committed
// together in the next one, so many clients share each sync to disk; each is acknowledged
// only after its own commit. Nothing here makes a caller wait on the database: reports and
// count reads are queued for threads of the store's own, each call into the database returns
// by a deadline, and every report is answered within the limits' report time.
class ReportStore {
  public:
    // kNotStored: refused and surely not stored; kUnknown: the database was told to commit
    // and never said whether it did.
    enum class Outcome { kStored, kNotStored, kUnknown, kBusy };
    using Done = std::function<void(Outcome)>;
    using CountsDone = std::function<void(std::optional<ReportCounts>)>;

    // "sqlite:FILE", a "postgresql://" (or "postgres://") address, or a bare SQLite file
    // path. Opens or creates the store; throws std::runtime_error when that fails.
    explicit ReportStore(const std::string& address, StoreLimits limits = {});
    // Answers whatever is still waiting (committed, or refused by its deadline), then closes.
    ~ReportStore();
    ReportStore(const ReportStore&) = delete;
    ReportStore& operator=(const ReportStore&) = delete;

    // True when the address names a store this service can open.
    static bool isAddress(const std::string& address);

    // Stores the fields "country", "app_code" and "app_bag" of the body (NULL when not sent)
    // and waits for the outcome.
    bool add(const std::string& kind, const FormBody& body);
    // Queues the report; done is called once, on the store's own thread, after its commit or
    // by its deadline, or at once with kBusy when too many reports are already waiting.
    void addAsync(const std::string& kind, const FormBody& body, Done done);
    // Reads the counts on the store's own thread; done gets nothing when they cannot be read
    // in time. Reads asked for together share one.
    void countsAsync(CountsDone done);
    // The same, waiting for the answer.
    std::optional<ReportCounts> countsByKind();
    // Returns once every report and count read queued so far has been answered.
    void flush();

  private:
    struct Pending {
        Report report;
        Done done;
        Deadline deadline;
    };
    void commitLoop();
    void commit(std::vector<Pending>& batch);
    void countLoop();

    const std::string address_;
    const StoreLimits limits_;
    std::unique_ptr<ReportBackend> writer_;
    std::unique_ptr<ReportBackend> reader_;  // opened on the first read, on its own thread
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::condition_variable wakeCounter_;
    std::deque<Pending> queue_;
    std::vector<CountsDone> countWaiters_;
    bool committing_ = false;
    bool counting_ = false;
    bool stopping_ = false;
    std::thread committer_;
    std::thread counter_;
};

}  // namespace lumo
