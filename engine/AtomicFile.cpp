/*
 * Replaces a file through a sibling temp file and reads one back under a size cap. A write passes
 * from stdio buffer to kernel to disk, then comes the rename and the folder sync; a failure before
 * the rename leaves the target untouched. Writer and cleanup derive the same temp name from a
 * path, so a leftover can be found later, and two writes of one path must not overlap. Problems
 * are logged when writing, but returned as an outcome when reading.
 */
#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/Log.h"

namespace ge {

namespace {

std::string tempPathOf(const std::string& path) {
    return path + ".tmp";
}

void warnWithReason(const std::string& what, int error) {
    logWarning(what + ": " + std::strerror(error));
}

// The rename lives in the folder's entries: until they reach the disk, a power cut can
// bring back the old file.
void syncFolderOf(const std::string& path) {
    // "save/a.txt" gives "save", "a.txt" gives "." and "/a.txt" gives "/", where cutting at the
    // slash would leave an empty name.
    const size_t slash = path.rfind('/');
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
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        const std::string what = "not written: " + path + " is not a regular file";
        if (S_ISDIR(existing.st_mode))
            warnWithReason(what, EISDIR);
        else
            logWarning(what);
        return false;
    }
    const std::string temp = tempPathOf(path);
    FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) {
        warnWithReason("cannot write " + temp, errno);
        return false;
    }
    int error = 0;
    if (std::fwrite(data.data(), 1, data.size(), file) != data.size() && !error) error = errno;
    // fflush hands the stdio buffer to the kernel and fsync sends it on to the disk, so neither
    // can replace the other. The first error is kept, and the file is closed even after one.
    if (std::fflush(file) != 0 && !error) error = errno;
    if (::fsync(fileno(file)) != 0 && !error) error = errno;
    if (std::fclose(file) != 0 && !error) error = errno;
    if (error) {
        std::remove(temp.c_str());
        warnWithReason("cannot write " + temp, error);
        return false;
    }
    // Unlike the failures around it, this exit keeps the temp file, which discardUnfinishedWrite
    // can then remove.
    if (beforeRename && !beforeRename()) return false;
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        error = errno;
        std::remove(temp.c_str());
        warnWithReason("cannot replace " + path, error);
        return false;
    }
    // The new content is already in place, so a failed folder sync is logged and the write still
    // counts as done.
    syncFolderOf(path);
    return true;
}

void discardUnfinishedWrite(const std::string& path) {
    const std::string temp = tempPathOf(path);
    // unlink, not remove: a folder of that name is not ours to take away.
    if (::unlink(temp.c_str()) == 0) logInfo("removed an unfinished write: " + temp);
}

FileRead readRegularFile(const std::string& path, size_t maxBytes, std::string& text) {
    text.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : FileRead::Failed;
    FileRead outcome = FileRead::Read;
    struct stat st {};
    // Asks the open descriptor, not the path, so the type checked belongs to the very file that is
    // read, even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        outcome = FileRead::Failed;
    } else if (!S_ISREG(st.st_mode)) {
        outcome = FileRead::NotAFile;
    } else if (uint64_t(st.st_size) > maxBytes) {
        outcome = FileRead::TooLarge;
    } else {
        // The size may change under us: read up to one byte past the cap to notice.
        char buffer[16384];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                outcome = FileRead::Failed;
                break;
            }
            if (got == 0) break;
            // With a cap of 20000, reads of 16384 and 3616 bytes just fit; one more byte gives
            // TooLarge.
            if (text.size() + size_t(got) > maxBytes) {
                outcome = FileRead::TooLarge;
                break;
            }
            text.append(buffer, size_t(got));
        }
    }
    ::close(fd);
    // Text gathered before a failure is dropped, so a caller gets the whole file or nothing; an
    // empty file is Read with empty text.
    if (outcome != FileRead::Read) text.clear();
    return outcome;
}

const char* describe(FileRead outcome) {
    switch (outcome) {
        case FileRead::Read:
            return "was read";
        case FileRead::Missing:
            return "is missing";
        case FileRead::NotAFile:
            return "is not a regular file";
        case FileRead::TooLarge:
            return "is too large";
        case FileRead::Failed:
            break;
    }
    return "cannot be read";
}

}  // namespace ge
