#pragma once
// Records which files each screen reads, one "screen<TAB>file<TAB>how" line per new triple,
// for the web build to pack the files by the screen that first needs them; how is "bytes"
// when game code read the file's bytes itself (its pixels must arrive exact), else "found".
// Files under the resource root are written relative to it; the default font as "font".
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <tuple>

class FileUseLog {
  public:
    /// Starts recording into `file` (truncated); false when it cannot be written.
    bool open(const std::string& file);

  private:
    void found(const std::string& path, bool bytesByName);

    std::ofstream out_;
    std::mutex mutex_;
    std::set<std::tuple<int, std::string, bool>> seen_;
};
