#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace lumo {

// How the service is started: from the command line, or filled in by tests.
struct ServerOptions {
    std::string host = "127.0.0.1";  // loopback unless asked otherwise
    int port = 8917;                 // 0 picks a free port
    std::string dbPath = "lumo_server.db";
    std::string database;  // "sqlite:FILE" or "postgresql://..."; empty: SQLite at dbPath
    std::string iconDir = defaultIconDir();
    std::string publicUrl;                        // empty: "http://" + host + ":" + bound port
    int threads = 0;                              // 0: one per core this process may run on
    std::chrono::milliseconds requestTime{5000};  // for a request to arrive whole
    size_t maxConnections = 0;                    // 0: derived from the descriptor limit
    size_t waitingReports = 20000;                // reports waiting for their commit
    std::chrono::milliseconds reportTime{4000};   // for a report to be answered
    std::string makerKey;                         // opens the counts pages; empty: they are off
    bool logRequests = false;
    bool help = false;

    // Where the reports are kept, as ReportStore takes it.
    std::string storeAddress() const;
    // Connections held at once: maxConnections, or when 0 a number safely below the
    // descriptor limit given (RLIMIT_NOFILE's current value), never above it.
    size_t connectionCap(size_t descriptorLimit) const;

    static std::string defaultIconDir();
    static std::string usage(const std::string& program);
    // Empty (with the reason in error) for an unknown option, a missing value or a bad port.
    static std::optional<ServerOptions> parse(int argc, const char* const* argv,
                                              std::string& error);
};

}  // namespace lumo
