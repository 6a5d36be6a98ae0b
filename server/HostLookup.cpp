/*
 * Resolves the host names in a database address to numeric ones without letting a slow resolver
 * hold the caller past its deadline. The blocking lookup runs on a detached thread that shares a
 * Pending record with the caller, who waits on its condition variable. When time runs out the
 * record stays in pending_, so a later call for the same hosts can pick up the answer instead of
 * starting again.
 */
#include "server/HostLookup.h"

#include <arpa/inet.h>
#include <libpq-fe.h>
#include <netdb.h>
#include <sys/socket.h>

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace lumo {

namespace {

struct Hosts {
    std::string host;
    std::string hostaddr;
};

// The host and hostaddr settings of an address (a URI or key=value words); PGHOST stands in
// for a host the address leaves out, as libpq does.
Hosts hostsOf(const std::string& address) {
    Hosts found;
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(address.c_str(), &error);
    PQfreemem(error);
    // A failed parse returns null, which skips the loop and leaves both settings empty; PGHOST may
    // still fill in the host.
    for (PQconninfoOption* o = options; o && o->keyword; ++o) {
        if (!o->val) continue;
        if (std::strcmp(o->keyword, "host") == 0) found.host = o->val;
        if (std::strcmp(o->keyword, "hostaddr") == 0) found.hostaddr = o->val;
    }
    PQconninfoFree(options);
    const char* fromEnvironment = std::getenv("PGHOST");
    if (found.host.empty() && fromEnvironment) found.host = fromEnvironment;
    return found;
}

// Empty items are kept, so "a,,b" gives three parts and an empty text gives one. Positions matter
// because the numeric list must line up with the host list.
std::vector<std::string> splitOnCommas(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
        parts.push_back(text.substr(start, comma - start));
    parts.push_back(text.substr(start));
    return parts;
}

// A socket folder ("/run/postgresql", "@abstract") or an address already in digits.
bool needsNoLookup(const std::string& host) {
    if (host.empty() || host[0] == '/' || host[0] == '@') return true;
    // Sized for IPv6, the larger of the two forms; only the success of the conversion matters.
    unsigned char bytes[sizeof(in6_addr)];
    return inet_pton(AF_INET, host.c_str(), bytes) == 1 ||
           inet_pton(AF_INET6, host.c_str(), bytes) == 1;
}

}  // namespace

// Held by shared_ptr from both sides, so it outlives whichever finishes first. hosts is set before
// the thread starts and never changes; the lock covers the fields that the thread fills in.
struct HostLookup::Pending {
    std::mutex lock;
    std::condition_variable finished;
    std::string hosts;
    bool done = false;
    std::string hostaddr;
    bool allFound = true;
};

std::string HostLookup::systemResolve(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Naming one socket type keeps getaddrinfo from repeating each address per type. Only the
    // first result is used.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &list) != 0 || !list) return "";
    char text[INET6_ADDRSTRLEN] = "";
    const void* where = nullptr;
    if (list->ai_family == AF_INET)
        where = &reinterpret_cast<sockaddr_in*>(list->ai_addr)->sin_addr;
    else if (list->ai_family == AF_INET6)
        where = &reinterpret_cast<sockaddr_in6*>(list->ai_addr)->sin6_addr;
    if (!where || !inet_ntop(list->ai_family, where, text, sizeof text)) text[0] = '\0';
    freeaddrinfo(list);
    return text;
}

HostLookup::HostLookup(Resolve resolve) : resolve_(std::move(resolve)) {}

HostLookup::Outcome HostLookup::addressesOf(const std::string& address, Deadline deadline,
                                            std::string* hostaddr) {
    Hosts hosts = hostsOf(address);
    // An explicit hostaddr already spares libpq the lookup.
    if (!hosts.hostaddr.empty()) return Outcome::kNothingToLook;
    std::vector<std::string> names = splitOnCommas(hosts.host);
    bool anyName = false;
    for (const std::string& name : names) anyName = anyName || !needsNoLookup(name);
    if (!anyName) return Outcome::kNothingToLook;

    // A lookup left behind by an earlier call is joined if it is for the same hosts.
    if (!pending_ || pending_->hosts != hosts.host) {
        auto fresh = std::make_shared<Pending>();
        fresh->hosts = hosts.host;
        // Replacing a record for other hosts only drops this reference; its thread still finishes
        // on its own copy.
        pending_ = fresh;
        // The thread captures copies and never touches this object, because getaddrinfo can't be
        // cancelled and may outlast it.
        std::thread([fresh, names, resolve = resolve_] {
            std::string joined;
            bool allFound = true;
            for (size_t i = 0; i < names.size(); ++i) {
                // Entries that need no lookup stay blank but keep their comma: "db,/tmp" with db
                // resolved to N gives "N,". libpq falls back to the host entry where hostaddr is
                // blank.
                std::string numeric = needsNoLookup(names[i]) ? "" : resolve(names[i]);
                allFound = allFound && (needsNoLookup(names[i]) || !numeric.empty());
                joined += (i ? "," : "") + numeric;
            }
            // Taken only after the resolving is done, so a waiting caller can wake at its deadline
            // and regain the lock.
            std::lock_guard<std::mutex> hold(fresh->lock);
            fresh->hostaddr = joined;
            fresh->allFound = allFound;
            fresh->done = true;
            fresh->finished.notify_all();
        }).detach();
    }
    std::shared_ptr<Pending> waiting = pending_;
    std::unique_lock<std::mutex> hold(waiting->lock);
    // The predicate covers an answer that came before the wait began, as well as spurious wakeups.
    if (!waiting->finished.wait_until(hold, deadline, [&] { return waiting->done; }))
        return Outcome::kOutOfTime;
    // Each connection looks again: a host that moves (a failover) is followed.
    pending_.reset();
    // One failed name fails the whole list, and *hostaddr is left untouched. The record is already
    // dropped, so the next call looks afresh.
    if (!waiting->allFound) return Outcome::kNotFound;
    *hostaddr = waiting->hostaddr;
    return Outcome::kFound;
}

}  // namespace lumo
