#pragma once

#include <optional>
#include <string>

namespace lumo {

// How the service is started: from the command line, or filled in by tests.
struct ServerOptions {
    std::string host = "127.0.0.1";  // loopback unless asked otherwise
    int port = 8917;                 // 0 picks a free port
    std::string dbPath = "lumo_server.db";
    std::string iconDir = defaultIconDir();
    std::string publicUrl;  // empty: "http://" + host + ":" + bound port
    bool logRequests = false;
    bool help = false;

    static std::string defaultIconDir();
    static std::string usage(const std::string& program);
    // Empty (with the reason in error) for an unknown option, a missing value or a bad port.
    static std::optional<ServerOptions> parse(int argc, const char* const* argv,
                                              std::string& error);
};

}  // namespace lumo
