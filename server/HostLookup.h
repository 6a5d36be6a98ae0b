#pragma once

#include "server/Deadline.h"

#include <functional>
#include <memory>
#include <string>

namespace lumo {

// Looks up the host names of a libpq address before libpq connects, since libpq's own lookup
// blocks with the system resolver's timeouts: a stalled name server would hold a store
// thread past every deadline. The lookup runs on a thread of its own; a caller whose time
// runs out leaves it behind, and the next call waits for that same lookup rather than
// starting another, so a resolver that never answers costs one thread, not one per report.
class HostLookup {
  public:
    // One host name to one numeric address ("" when it cannot be found).
    using Resolve = std::function<std::string(const std::string& host)>;

    enum class Outcome { kNothingToLook, kFound, kNotFound, kOutOfTime };

    // The system resolver: the first address getaddrinfo gives for a stream socket.
    static std::string systemResolve(const std::string& host);

    explicit HostLookup(Resolve resolve = systemResolve);

    // For an address that names hosts and gives no hostaddr: the hostaddr value (one entry
    // per host, empty for a socket folder) in *hostaddr on kFound.
    Outcome addressesOf(const std::string& address, Deadline deadline, std::string* hostaddr);

  private:
    struct Pending;
    Resolve resolve_;
    std::shared_ptr<Pending> pending_;
};

}  // namespace lumo
