/*
 * Detects file changes by comparing a fresh stat snapshot with the last one kept.
 */
#include "host/web/FileWatch.h"

#include <sys/stat.h>

#include <utility>

FileWatch::FileWatch(std::string path) : path_(std::move(path)), last_(look()) {}

bool FileWatch::Seen::operator==(const Seen& o) const {
    return exists == o.exists && inode == o.inode && size == o.size && seconds == o.seconds &&
           nanoseconds == o.nanoseconds;
}

FileWatch::Seen FileWatch::look() const {
    Seen seen;
    struct stat st {};
    // A failed stat gives the default snapshot, so a file that stays missing compares equal and
    // reports nothing.
    if (stat(path_.c_str(), &st) != 0) return seen;
    seen.exists = true;
    seen.inode = st.st_ino;
    seen.size = (unsigned long long)st.st_size;
    seen.seconds = st.st_mtim.tv_sec;
    seen.nanoseconds = st.st_mtim.tv_nsec;
    return seen;
}

// The first snapshot dates from construction, so a file already there is no change.
bool FileWatch::changed() {
    Seen now = look();
    if (now == last_) return false;
    last_ = now;
    return true;
}
