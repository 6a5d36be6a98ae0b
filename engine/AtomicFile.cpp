#include "engine/AtomicFile.h"

#include <unistd.h>
#include <cstdio>

#include "engine/Log.h"

namespace ge {

bool writeFileAtomically(const std::string& path, const std::string& data,
                         const std::function<bool()>& beforeRename) {
    std::string temp = path + ".tmp";
    FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) {
        logWarning("cannot write " + temp);
        return false;
    }
    bool written = std::fwrite(data.data(), 1, data.size(), file) == data.size();
    written = std::fflush(file) == 0 && written;
    written = ::fsync(fileno(file)) == 0 && written;
    written = std::fclose(file) == 0 && written;
    if (!written) {
        std::remove(temp.c_str());
        logWarning("cannot write " + temp);
        return false;
    }
    if (beforeRename && !beforeRename()) return false;
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        logWarning("cannot replace " + path);
        return false;
    }
    return true;
}

}  // namespace ge
