/*
 * Gives a test a folder of its own under the system's temporary directory and writes text files
 * and single-colour PNGs into it. The constructor creates the folder, write() and writePicture()
 * create needed subfolders and return the full path, and the destructor deletes the whole tree.
 * Names are joined to the folder's path, so they must be relative: an absolute name would replace
 * the folder.
 */
#pragma once
// Small fixture files written by a test into its own temporary folder, removed afterwards.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Image.h"

namespace media_test {

class TempFolder {
  public:
    explicit TempFolder(const std::string& label)
        : path_(std::filesystem::temp_directory_path() /
                (label + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter()++))) {
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // The error_code overload reports failure through this value instead of throwing, which a
        // destructor must not do.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    std::string write(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories((path_ / name).parent_path());
        // The temporary stream closes at the end of this statement, so the file is written out
        // before its path is returned.
        std::ofstream(path_ / name, std::ios::binary) << text;
        return file(name);
    }
    /// A PNG of one colour, `width` x `height` pixels.
    std::string writePicture(const std::string& name, int width, int height, uint8_t r = 255,
                             uint8_t g = 255, uint8_t b = 255) const {
        ge::Image* image = new ge::Image();
        image->initEmpty(width, height);
        for (size_t i = 0; i + 3 < image->getDataLen(); i += 4) {
            image->getData()[i] = r;
            image->getData()[i + 1] = g;
            image->getData()[i + 2] = b;
            image->getData()[i + 3] = 255;
        }
        std::filesystem::create_directories((path_ / name).parent_path());
        image->saveToPNG(file(name));
        image->release();
        return file(name);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    // One count for the whole program; together with the process id it keeps folders with the same
    // label apart.
    static int& counter() {
        static int next = 0;
        return next;
    }
    std::filesystem::path path_;
};

}  // namespace media_test
