#include "host/common/LinkOpener.h"

#include <algorithm>
#include <cctype>

#ifndef __EMSCRIPTEN__
// The page opens links itself (host/web); a browser has no programs to start.
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;
#endif

bool isOpenableLink(const std::string& url) {
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0 ||
                  lower.rfind("mailto:", 0) == 0;
    bool clean = std::none_of(url.begin(), url.end(),
                              [](unsigned char c) { return c < 0x20 || c == 0x7f; });
    return scheme && clean && url.size() < 4096;
}

#ifndef __EMSCRIPTEN__
bool openLink(const std::string& url) {
    if (!isOpenableLink(url)) return false;
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    // Reap without blocking the frame loop: xdg-open returns quickly on its own.
    waitpid(pid, nullptr, WNOHANG);
    return true;
}
#endif
