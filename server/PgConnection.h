#pragma once

#include "server/Deadline.h"
#include "server/HostLookup.h"

#include <memory>
#include <string>
#include <vector>

struct pg_conn;
struct pg_result;

namespace lumo {

// A libpq connection whose every call returns by a deadline, however the database behaves
// (a hung host or a partition keeps TCP up and answers nothing): the socket is non-blocking
// and each wait is a poll bounded by the time left. A call that runs out of time drops the
// connection, so the server rolls back whatever it had not been told to commit, and the next
// call connects afresh.
class PgConnection {
  public:
    struct ResultDeleter {
        void operator()(pg_result* result) const;
    };
    using Result = std::unique_ptr<pg_result, ResultDeleter>;

    // A libpq address ("postgresql://user@host/db" or "key=value ..."); nothing is sent yet.
    // Host names in it are looked up through resolve, within each call's deadline.
    explicit PgConnection(std::string address,
                          HostLookup::Resolve resolve = HostLookup::systemResolve);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // Connects unless connected; false when that is not done by the deadline.
    bool open(Deadline deadline);
    bool isOpen() const { return conn_ != nullptr; }
    void drop();

    // Sends sql (with $1... bound to params; several statements when there are none) and
    // waits for every result. The first failed result, or else the last one; null when the
    // connection broke or time ran out, and then the connection is dropped.
    Result run(const std::string& sql, const std::vector<const char*>& params, Deadline deadline);

    // Why the last call failed, in libpq's and the server's words (never the address).
    const std::string& lastError() const { return error_; }

  private:
    bool await(short events, Deadline deadline);
    bool sendAll(Deadline deadline);
    Result collect(Deadline deadline);
    void fail(const std::string& why);

    std::string address_;
    HostLookup lookup_;
    pg_conn* conn_ = nullptr;
    std::string error_;
};

}  // namespace lumo
