/*
 * Writes the full data to a sibling temp file, syncs it, renames it over the target and then syncs
 * the folder; the order matters because the rename must not expose data that is not yet on disk.
 * Write and rename errors remove the temp file, log the reason and return false. The writer and
 * the clean-up function build the temp name with the same helper, so a later clean-up finds what
 * an interrupted write left.
 */
#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/Log.h"

namespace ge {

namespace {

// The temp file stays in the target's own folder because rename cannot move a file between file
// systems.
std::string tempPathOf(const std::string& path) {
    return path + ".tmp";
}

void warnWithReason(const std::string& what, int error) {
    logWarning(what + ": " + std::strerror(error));
}

// The rename lives in the folder's entries: until they reach the disk, a power cut can
// bring back the old file.
void syncFolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    // "a/b.txt" gives "a", "/b.txt" gives "/" and a bare "b.txt" gives the current folder.
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        warnWithReason("cannot open folder " + folder + " to sync it", errno);
        return;
    }
    // Some file systems cannot sync a folder at all (EINVAL); nothing better is possible there.
    if (::fsync(fd) != 0 && errno != EINVAL) warnWithReason("cannot sync folder " + folder, errno);
    ::close(fd);
}

}  // namespace

bool writeFileAtomically(const std::string& path, const std::string& data,
                         const std::function<bool()>& beforeRename) {
    const std::string temp = tempPathOf(path);
    FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) {
        warnWithReason("cannot write " + temp, errno);
        return false;
    }
    int error = 0;
    if (std::fwrite(data.data(), 1, data.size(), file) != data.size() && !error) error = errno;
    if (std::fflush(file) != 0 && !error) error = errno;
    // fsync covers only what the kernel holds, so fflush has to empty the stdio buffer first.
    if (::fsync(fileno(file)) != 0 && !error) error = errno;
    if (std::fclose(file) != 0 && !error) error = errno;
    if (error) {
        std::remove(temp.c_str());
        warnWithReason("cannot write " + temp, error);
        return false;
    }
    if (beforeRename && !beforeRename()) return false;
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        // Saved at once, because the remove below can overwrite errno.
        error = errno;
        std::remove(temp.c_str());
        warnWithReason("cannot replace " + path, error);
        return false;
    }
    syncFolderOf(path);
    return true;
}

void discardUnfinishedWrite(const std::string& path) {
    const std::string temp = tempPathOf(path);
    if (std::remove(temp.c_str()) == 0) logInfo("removed an unfinished write: " + temp);
}

}  // namespace ge
