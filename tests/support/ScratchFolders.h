#pragma once
// Scratch folders for tests under the system's temporary folder ($TMPDIR, else /tmp), each
// removed when the test process ends, whether its checks passed or failed.
#include <stdlib.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

namespace vgtest {

class ScratchFolders {
  public:
    static ScratchFolders& instance() {
        static ScratchFolders folders;
        return folders;
    }
    ~ScratchFolders() {
        for (const std::string& folder : made_) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }
    /// A fresh folder named `stem` and six random letters; empty when none can be made.
    std::string make(const std::string& stem) {
        std::error_code error;
        std::filesystem::path base = std::filesystem::temp_directory_path(error);
        if (error) base = "/tmp";
        std::string pattern = (base / (stem + "XXXXXX")).string();
        if (!mkdtemp(pattern.data())) return "";
        std::lock_guard<std::mutex> lock(mutex_);
        made_.push_back(pattern);
        return pattern;
    }

  private:
    ScratchFolders() = default;
    std::mutex mutex_;
    std::vector<std::string> made_;
};

inline std::string makeScratchFolder(const std::string& stem) {
    return ScratchFolders::instance().make(stem);
}

}  // namespace vgtest
