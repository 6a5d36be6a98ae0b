// The desktop's half of the link opener: xdg-open, started without a shell. The rule of which
// links may go is shared (host/common/LinkOpener.cpp).
#include <sys/wait.h>
#include <unistd.h>  // also declares environ

#include <cerrno>
#include <cstdlib>
#include <string>

#include "host/common/LinkOpener.h"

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

// xdg-open starts in the background, detached, so that it leaves no zombie behind.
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
