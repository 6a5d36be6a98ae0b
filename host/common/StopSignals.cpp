/*
 * Keeps the number of a caught SIGTERM or SIGINT in one flag, which the run polls.
 */
#include "host/common/StopSignals.h"

#include <SDL.h>

#include <csignal>

namespace {

volatile std::sig_atomic_t caught = 0;

void onStop(int signal) {
    caught = signal;
}

}  // namespace

void catchStopSignals() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action = {};
    action.sa_handler = onStop;
    // The default action comes back as the handler is entered, so the same signal sent again ends
    // the process.
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int stopSignal() {
    return caught;
}

const char* stopSignalName(int signal) {
    if (signal == SIGTERM) return "SIGTERM";
    if (signal == SIGINT) return "SIGINT";
    return "a signal";
}
