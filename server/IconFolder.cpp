/*
 * Reads icon files from one folder after checking the name, the file type and the size. exists()
 * and read() both test the name first, so one with a slash or an extra dot never reaches the file
 * system.
 */
#include "server/IconFolder.h"

#include <sys/stat.h>
#include <algorithm>
#include <fstream>
#include <iterator>

namespace lumo {

namespace {

constexpr size_t kMaxNameLength = 64;
// This is 1048576 bytes, and a file of exactly that size is still read.
constexpr long kMaxIconBytes = 1 << 20;
const std::string kExtension = ".png";

bool isStemChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool isRegularFile(const std::string& path, long& size) {
    struct stat info {};
    // A folder or device that happens to carry an icon's name is turned away too.
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    size = long(info.st_size);
    return true;
}

}  // namespace

bool IconFolder::isIconName(const std::string& name) {
    // Rejects a bare ".png", and keeps the subtraction below from wrapping around on shorter
    // names.
    if (name.size() <= kExtension.size() || name.size() > kMaxNameLength) return false;
    if (name.compare(name.size() - kExtension.size(), kExtension.size(), kExtension) != 0)
        return false;
    return std::all_of(name.begin(), name.end() - kExtension.size(), isStemChar);
}

bool IconFolder::exists(const std::string& name) const {
    long size = 0;
    return isIconName(name) && isRegularFile(dir_ + "/" + name, size);
}

std::optional<std::string> IconFolder::read(const std::string& name) const {
    std::string path = dir_ + "/" + name;
    long size = 0;
    if (!isIconName(name) || !isRegularFile(path, size) || size > kMaxIconBytes)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace lumo
