/*
 * Writes each message as one stderr line with its level, unless the shared quiet flag is set.
 */
#include "engine/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <unordered_set>

namespace ge {

namespace {
std::atomic<bool> quiet{false};

void write(const char* level, const std::string& message) {
    if (quiet) return;
    std::fprintf(stderr, "[ge %s] %s\n", level, message.c_str());
}
}  // namespace

void logInfo(const std::string& message) {
    write("info", message);
}

void logWarning(const std::string& message) {
    write("warn", message);
}

void logWarningOnce(const std::string& message) {
    static std::mutex mutex;
    static std::unordered_set<std::string> seen;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The message counts as seen even while logging is quiet, so this function will not print
        // it later either.
        if (!seen.insert(message).second) return;
    }
    logWarning(message);
}

void setLogQuiet(bool on) {
    quiet = on;
}

}  // namespace ge
