#include "server/PgConnection.h"

#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>

namespace lumo {

namespace {

void ignoreNotice(void*, const char*) {}

// Settings the address may override (it comes last). Keepalives and the TCP user timeout let
// the kernel notice a peer that is gone while the connection idles between batches; a peer
// that is there but answers nothing is left to the deadlines.
const char* const kDefaultKeys[] = {"application_name", "connect_timeout",     "keepalives",
                                    "keepalives_idle",  "keepalives_interval", "keepalives_count",
                                    "tcp_user_timeout"};
const char* const kDefaultValues[] = {"lumo_server", "10", "1", "10", "5", "3", "10000"};
constexpr size_t kDefaults = sizeof kDefaultKeys / sizeof kDefaultKeys[0];

int millisLeft(Deadline deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return int(std::clamp<long long>(left.count(), 0, 60 * 60 * 1000));
}

bool isFailure(const PGresult* result) {
    ExecStatusType status = PQresultStatus(result);
    return status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK;
}

}  // namespace

void PgConnection::ResultDeleter::operator()(pg_result* result) const {
    PQclear(result);
}

PgConnection::PgConnection(std::string address, HostLookup::Resolve resolve)
    : address_(std::move(address)), lookup_(std::move(resolve)) {}

PgConnection::~PgConnection() {
    drop();
}

void PgConnection::drop() {
    // A non-blocking connection's goodbye is one small write that never waits.
    PQfinish(conn_);
    conn_ = nullptr;
}

void PgConnection::fail(const std::string& why) {
    error_ = why;
    if (conn_) {
        const char* said = PQerrorMessage(conn_);
        if (said && *said) error_ += std::string(": ") + said;
    }
    drop();
}

// Waits until the socket is ready for events; false once the deadline has passed.
bool PgConnection::await(short events, Deadline deadline) {
    for (;;) {
        int left = millisLeft(deadline);
        if (left == 0) return false;
        pollfd ready{PQsocket(conn_), events, 0};
        if (ready.fd < 0) return false;
        int n = poll(&ready, 1, left);
        if (n > 0) return true;
        if (n < 0 && errno != EINTR) return false;
    }
}

bool PgConnection::open(Deadline deadline) {
    if (conn_) return true;
    std::string hostaddr;
    switch (lookup_.addressesOf(address_, deadline, &hostaddr)) {
        case HostLookup::Outcome::kOutOfTime:
            fail("no answer from the name lookup in time");
            return false;
        case HostLookup::Outcome::kNotFound:
            fail("cannot find the database host");
            return false;
        case HostLookup::Outcome::kFound:
        case HostLookup::Outcome::kNothingToLook:
            break;
    }
    const char* keys[kDefaults + 3];
    const char* values[kDefaults + 3];
    std::copy(kDefaultKeys, kDefaultKeys + kDefaults, keys);
    std::copy(kDefaultValues, kDefaultValues + kDefaults, values);
    size_t count = kDefaults;
    keys[count] = "dbname";
    values[count++] = address_.c_str();
    // With the host's address in digits, libpq looks nothing up itself (the name still
    // serves TLS and authentication); it comes after the address so that it counts.
    if (!hostaddr.empty()) {
        keys[count] = "hostaddr";
        values[count++] = hostaddr.c_str();
    }
    keys[count] = values[count] = nullptr;
    conn_ = PQconnectStartParams(keys, values, 1);
    if (!conn_ || PQstatus(conn_) == CONNECTION_BAD) {
        fail("cannot connect");
        return false;
    }
    PostgresPollingStatusType state = PGRES_POLLING_WRITING;
    while (state != PGRES_POLLING_OK) {
        if (state == PGRES_POLLING_FAILED) {
            fail("cannot connect");
            return false;
        }
        if (!await(state == PGRES_POLLING_READING ? POLLIN : POLLOUT, deadline)) {
            fail("no answer from the database in time");
            return false;
        }
        state = PQconnectPoll(conn_);
    }
    PQsetNoticeProcessor(conn_, ignoreNotice, nullptr);
    if (PQsetnonblocking(conn_, 1) != 0) {
        fail("cannot make the connection non-blocking");
        return false;
    }
    return true;
}

bool PgConnection::sendAll(Deadline deadline) {
    for (;;) {
        int pending = PQflush(conn_);
        if (pending == 0) return true;
        if (pending < 0 || !await(POLLIN | POLLOUT, deadline)) return false;
        // The server may be answering while the rest is still going out.
        if (!PQconsumeInput(conn_)) return false;
    }
}

PgConnection::Result PgConnection::collect(Deadline deadline) {
    Result kept;
    for (;;) {
        while (PQisBusy(conn_)) {
            if (!await(POLLIN, deadline)) {
                fail("no answer from the database in time");
                return nullptr;
            }
            if (!PQconsumeInput(conn_)) {
                fail("connection lost");
                return nullptr;
            }
        }
        Result next(PQgetResult(conn_));
        if (!next) break;
        if (!kept || !isFailure(kept.get())) kept = std::move(next);
    }
    if (!kept || PQstatus(conn_) == CONNECTION_BAD) {
        fail("connection lost");
        return nullptr;
    }
    if (isFailure(kept.get())) error_ = PQresultErrorMessage(kept.get());
    return kept;
}

PgConnection::Result PgConnection::run(const std::string& sql,
                                       const std::vector<const char*>& params, Deadline deadline) {
    if (!conn_) {
        error_ = "not connected";
        return nullptr;
    }
    int sent = params.empty() ? PQsendQuery(conn_, sql.c_str())
                              : PQsendQueryParams(conn_, sql.c_str(), int(params.size()), nullptr,
                                                  params.data(), nullptr, nullptr, 0);
    if (!sent || !sendAll(deadline)) {
        fail(sent ? "cannot send in time" : "cannot send");
        return nullptr;
    }
    return collect(deadline);
}

}  // namespace lumo
