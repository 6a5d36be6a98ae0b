// lumo_server: the maker's reference web service for the game's cross-promotion and reports.
#include "server/LumoServer.h"
#include "server/ServerOptions.h"

#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <thread>

namespace {

// SIGINT/SIGTERM are blocked in every thread and picked up here, so shutdown is orderly.
sigset_t stopSignals() {
    // The set is filled from empty because sigset_t has no defined content until sigemptyset or
    // sigfillset has run on it.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

void warnAboutMissingIcons(const lumo::LumoServer& server, const std::string& dir) {
    for (const std::string& name : server.missingIcons())
        std::fprintf(stderr, "warning: icon %s is not in %s\n", name.c_str(), dir.c_str());
}

int run(const lumo::ServerOptions& options) {
    sigset_t signals = stopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    lumo::LumoServer server(options);
    if (!server.start()) {
        std::fprintf(stderr, "cannot listen on %s port %d: %s\n", options.host.c_str(),
                     options.port, server.startError().c_str());
        return 1;
    }
    warnAboutMissingIcons(server, options.iconDir);
    std::printf("listening on %s\n", server.publicUrl().c_str());
    std::fflush(stdout);
    int received = 0;
    sigwait(&signals, &received);
    server.stop();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    std::optional<lumo::ServerOptions> options = lumo::ServerOptions::parse(argc, argv, error);
    if (!options || options->help) {
        // Requested help goes to stdout with exit code 0; a failed parse prints its reason first,
        // then the usage on stderr, and exits with 2.
        if (!options) std::fprintf(stderr, "%s\n", error.c_str());
        std::fputs(lumo::ServerOptions::usage(argv[0]).c_str(), options ? stdout : stderr);
        return options ? 0 : 2;
    }
    try {
        return run(*options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
