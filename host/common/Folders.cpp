/*
 * Creates folder chains and tests writability with a throwaway file; mkdir failures are not
 * reported.
 */
#include "host/common/Folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

void makeFolders(const std::string& path) {
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') mkdir(path.substr(0, i).c_str(), 0755);
    }
}

bool canWriteIn(const std::string& folder, std::string& reason) {
    std::string probe = folder + "/.write-probe-" + std::to_string(getpid());
    // O_EXCL refuses an existing file, so the unlink below removes only the probe made here.
    int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    close(fd);
    unlink(probe.c_str());
    return true;
}
