#include "host/common/LinkOpener.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>

#ifndef __EMSCRIPTEN__
// The page opens links itself (host/web); a browser has no programs to start.
#include <sys/wait.h>
#include <unistd.h>  // also declares environ
#endif

bool isOpenableLink(const std::string& url) {
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0 ||
                  lower.rfind("mailto:", 0) == 0;
    bool clean =
        std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
    return scheme && clean && url.size() < 4096;
}

#ifndef __EMSCRIPTEN__
namespace {

// The opener's full path from PATH, found before forking: the child of a threaded process
// may only call async-signal-safe functions such as execve.
std::string findOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        std::string folder = folders.substr(start, end - start);
        std::string candidate = (folder.empty() ? "." : folder) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

}  // namespace

bool openLink(const std::string& url) {
    if (!isOpenableLink(url)) return false;
    std::string program = findOnPath("xdg-open");
    if (program.empty()) return false;
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    // Twice forked: the opener belongs to init, so it never lingers as our zombie, and the
    // middle child exits at once, so waiting for it does not stall the frame loop.
    pid_t middle = fork();
    if (middle < 0) return false;
    if (middle == 0) {
        pid_t opener = fork();
        if (opener == 0) {
            execve(argv[0], argv, environ);
            _exit(127);
        }
        _exit(opener < 0 ? 1 : 0);
    }
    int status = 0;
    while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
#endif
