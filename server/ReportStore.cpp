#include "server/ReportStore.h"

#include "server/FormBody.h"
#include "server/PostgresReports.h"
#include "server/SqliteReports.h"

#include <future>
#include <vector>

namespace lumo {

namespace {

// Enough for every connection the service holds to have a report waiting; past it a client
// is told to come back rather than costing memory.
constexpr size_t kMaxWaiting = 20000;
// Rows per commit: large enough to absorb a burst, small enough to keep one statement short.
constexpr size_t kMaxBatch = 1000;

const std::string kSqlitePrefix = "sqlite:";

bool isPostgresAddress(const std::string& address) {
    return address.rfind("postgresql://", 0) == 0 || address.rfind("postgres://", 0) == 0;
}

std::unique_ptr<ReportBackend> openBackend(const std::string& address) {
    if (isPostgresAddress(address)) return std::make_unique<PostgresReports>(address);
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

}  // namespace

ReportStore::ReportStore(const std::string& address) : backend_(openBackend(address)) {
    committer_ = std::thread([this] { commitLoop(); });
}

ReportStore::~ReportStore() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    committer_.join();
}

bool ReportStore::isAddress(const std::string& address) {
    if (isPostgresAddress(address)) return true;
    return address.rfind(kSqlitePrefix, 0) == 0 && address.size() > kSqlitePrefix.size();
}

bool ReportStore::add(const std::string& kind, const FormBody& body) {
    std::promise<Outcome> outcome;
    addAsync(kind, body, [&outcome](Outcome o) { outcome.set_value(o); });
    return outcome.get_future().get() == Outcome::kStored;
}

void ReportStore::addAsync(const std::string& kind, const FormBody& body, Done done) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (queue_.size() < kMaxWaiting && !stopping_) {
            queue_.push_back(Pending{reportOf(kind, body), std::move(done)});
            wake_.notify_one();
            return;
        }
    }
    done(Outcome::kBusy);
}

std::map<std::string, long long> ReportStore::countsByKind() const {
    return backend_->countsByKind();
}

void ReportStore::flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !committing_; });
}

void ReportStore::commitLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;
        std::vector<Pending> batch;
        while (!queue_.empty() && batch.size() < kMaxBatch) {
            batch.push_back(std::move(queue_.front()));
            queue_.pop_front();
        }
        committing_ = true;
        lock.unlock();
        std::vector<Report> reports;
        reports.reserve(batch.size());
        for (const Pending& pending : batch) reports.push_back(pending.report);
        Outcome outcome = backend_->insertAll(reports) ? Outcome::kStored : Outcome::kFailed;
        for (Pending& pending : batch) pending.done(outcome);
        lock.lock();
        committing_ = false;
        idle_.notify_all();
    }
}

}  // namespace lumo
