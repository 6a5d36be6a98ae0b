#pragma once
// Notices that a file was written since the last look: another inode (a crash-safe write
// renames a new file into place), another size or another change time.
#include <string>

class FileWatch {
  public:
    explicit FileWatch(std::string path);
    /// True once after each change (a file appearing or vanishing counts).
    bool changed();

  private:
    struct Seen {
        bool exists = false;
        unsigned long long inode = 0, size = 0;
        long long seconds = 0, nanoseconds = 0;
        bool operator==(const Seen& o) const;
    };
    Seen look() const;
    std::string path_;
    Seen last_;
};
