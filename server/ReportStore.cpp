/*
 * Holds reports and count requests under one mutex and answers those it accepts from two worker
 * threads. The commit thread writes queued reports in batches through writer_, and the count
 * thread reads through reader_, so each backend serves one thread. Both release the mutex before
 * using the database or calling back; committing_ and counting_ then tell flush that work taken
 * off a queue is still unanswered. Once stopping_ is set new work is refused, and each thread
 * leaves when its queue is empty.
 */
#include "server/ReportStore.h"

#include "server/FormBody.h"
#include "server/PostgresReports.h"
#include "server/SqliteReports.h"

#include <future>
#include <stdexcept>

namespace lumo {

namespace {

using Clock = std::chrono::steady_clock;

// Rows per commit: large enough to absorb a burst, small enough to keep one statement short.
constexpr size_t kMaxBatch = 1000;
// A report with less time than this left is refused rather than sent to the database.
constexpr std::chrono::milliseconds kLeastTime{50};
// Count reads waiting together; more are refused at once.
constexpr size_t kMaxCountWaiters = 1000;

const std::string kSqlitePrefix = "sqlite:";

bool isPostgresAddress(const std::string& address) {
    return address.rfind("postgresql://", 0) == 0 || address.rfind("postgres://", 0) == 0;
}

// The deadline bounds only a PostgreSQL connect. "sqlite:a.db" opens "a.db", and text with none of
// the known prefixes is taken whole as a file path.
std::unique_ptr<ReportBackend> openBackend(const std::string& address, Deadline deadline) {
    if (isPostgresAddress(address)) return std::make_unique<PostgresReports>(address, deadline);
    if (address.rfind(kSqlitePrefix, 0) == 0)
        return std::make_unique<SqliteReports>(address.substr(kSqlitePrefix.size()));
    return std::make_unique<SqliteReports>(address);
}

std::optional<std::string> field(const FormBody& body, const char* name) {
    if (!body.has(name)) return std::nullopt;
    return body.get(name);
}

Report reportOf(const std::string& kind, const FormBody& body) {
    return Report{kind, field(body, "country"), field(body, "app_code"), field(body, "app_bag")};
}

ReportStore::Outcome outcomeOf(CommitResult result) {
    switch (result) {
        case CommitResult::kCommitted:
            return ReportStore::Outcome::kStored;
        case CommitResult::kNotCommitted:
            return ReportStore::Outcome::kNotStored;
        case CommitResult::kUnknown:
            break;
    }
    return ReportStore::Outcome::kUnknown;
}

}  // namespace

ReportStore::ReportStore(const std::string& address, StoreLimits limits)
    : address_(address),
      limits_(limits),
      writer_(openBackend(address, Clock::now() + limits.openTime)) {
    // Started last, when every member the loops use exists; a throw from openBackend leaves no
    // thread to join.
    committer_ = std::thread([this] { commitLoop(); });
    counter_ = std::thread([this] { countLoop(); });
}

ReportStore::~ReportStore() {
    {
        // Set under the mutex, so a worker about to sleep cannot miss the wake-up.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    wakeCounter_.notify_all();
    committer_.join();
    counter_.join();
}

// Narrower than openBackend: a bare path is refused here, and so is "sqlite:" with no file name.
bool ReportStore::isAddress(const std::string& address) {
    if (isPostgresAddress(address)) return true;
    return address.rfind(kSqlitePrefix, 0) == 0 && address.size() > kSqlitePrefix.size();
}

// The promise can live on this stack because get() waits for the callback. Must not be called from
// a callback on the commit thread, which would then wait for itself. False also covers kUnknown,
// so it does not prove the report is absent.
bool ReportStore::add(const std::string& kind, const FormBody& body) {
    std::promise<Outcome> outcome;
    addAsync(kind, body, [&outcome](Outcome o) { outcome.set_value(o); });
    return outcome.get_future().get() == Outcome::kStored;
}

void ReportStore::addAsync(const std::string& kind, const FormBody& body, Done done) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (queue_.size() < limits_.waitingReports && !stopping_) {
            // Read under the mutex, so queue order is also deadline order, which commit and
            // commitLoop rely on.
            Deadline deadline = Clock::now() + limits_.reportTime;
            queue_.push_back(Pending{reportOf(kind, body), std::move(done), deadline});
            wake_.notify_one();
            return;
        }
    }
    // done was moved from only if queued, so it is still usable here; the mutex is already
    // released, so it may call the store again.
    done(Outcome::kBusy);
}

void ReportStore::countsAsync(CountsDone done) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (countWaiters_.size() < kMaxCountWaiters && !stopping_) {
            countWaiters_.push_back(std::move(done));
            wakeCounter_.notify_one();
            return;
        }
    }
    done(std::nullopt);
}

std::optional<ReportCounts> ReportStore::countsByKind() {
    std::promise<std::optional<ReportCounts>> counts;
    countsAsync([&counts](std::optional<ReportCounts> c) { counts.set_value(std::move(c)); });
    return counts.get_future().get();
}

void ReportStore::flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] {
        return queue_.empty() && !committing_ && countWaiters_.empty() && !counting_;
    });
}

// The batch's deadline is its first report's, the earliest: reports queue in arrival order.
void ReportStore::commit(std::vector<Pending>& batch) {
    std::vector<Report> reports;
    reports.reserve(batch.size());
    for (const Pending& pending : batch) reports.push_back(pending.report);
    // The batch must not be empty, since front() is read. One outcome fits every report because
    // insertAll stores all or none.
    Outcome outcome = outcomeOf(writer_->insertAll(reports, batch.front().deadline));
    for (Pending& pending : batch) pending.done(outcome);
}

void ReportStore::commitLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Empty here means stopping_ ended the wait; reports still queued at shutdown keep the
        // loop going until they are answered.
        if (queue_.empty()) return;
        // Reports whose time ran out while an earlier batch waited on the database are
        // refused without ever being sent, so they cannot be stored later.
        std::vector<Pending> late, batch;
        // One clock reading sorts the whole round: a report with 30 ms left goes to late, one with
        // 80 ms to batch. Late ones do not count towards kMaxBatch.
        Deadline soonest = Clock::now() + kLeastTime;
        while (!queue_.empty() && batch.size() < kMaxBatch) {
            (queue_.front().deadline < soonest ? late : batch).push_back(std::move(queue_.front()));
            queue_.pop_front();
        }
        committing_ = true;
        lock.unlock();
        for (Pending& pending : late) pending.done(Outcome::kNotStored);
        if (!batch.empty()) commit(batch);
        lock.lock();
        committing_ = false;
        idle_.notify_all();
    }
}

void ReportStore::countLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wakeCounter_.wait(lock, [this] { return stopping_ || !countWaiters_.empty(); });
        std::vector<CountsDone> waiters;
        // Takes all waiters at once, so one read answers them; requests arriving meanwhile form
        // the next round.
        waiters.swap(countWaiters_);
        if (waiters.empty()) return;
        counting_ = true;
        lock.unlock();
        Deadline deadline = Clock::now() + limits_.countsTime;
        std::optional<ReportCounts> counts;
        try {
            // If opening throws, reader_ stays null and these waiters get an empty result.
            if (!reader_) reader_ = openBackend(address_, deadline);
            counts = reader_->countsByKind(deadline);
        } catch (const std::runtime_error&) {
            // Not reachable now; the next read tries again.
        }
        for (CountsDone& done : waiters) done(counts);
        lock.lock();
        counting_ = false;
        idle_.notify_all();
    }
}

}  // namespace lumo
