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
    bool logRequests = false;
    bool help = false;

    // Where the reports are kept, as ReportStore takes it.
    std::string storeAddress() const;

    static std::string defaultIconDir();
    static std::string usage(const std::string& program);
    // Empty (with the reason in error) for an unknown option, a missing value or a bad port.
    static std::optional<ServerOptions> parse(int argc, const char* const* argv,
                                              std::string& error);
};

}  // namespace lumo
