#pragma once

#include <optional>
#include <string>

namespace lumo {

// The folder of icon pictures served by GET /icons/<name>.
class IconFolder {
  public:
    explicit IconFolder(std::string dir) : dir_(std::move(dir)) {}

    // Plain lower-case file names ending in ".png" only, so a request can never leave the folder.
    static bool isIconName(const std::string& name);

    // The picture's bytes; empty when the name is not an icon name or no such file is there.
    std::optional<std::string> read(const std::string& name) const;
    bool exists(const std::string& name) const;

    const std::string& dir() const { return dir_; }

  private:
    std::string dir_;
};

}  // namespace lumo
