// Runs a fuzz target once over every file of a corpus folder (or the files named), so the
// kept corpus is checked in ordinary builds without libFuzzer. Single allocations are
// capped as in a fuzzing run, so an input that asks for gigabytes fails here too.
#include <dirent.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/AllocationCap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// The same figure as the fuzzing runs' -malloc_limit_mb.
constexpr size_t kAllocationLimit = size_t(128) << 20;

int runFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    noteReplayInput(path);
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    return 1;
}

int runPath(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        std::fprintf(stderr, "%s: not found\n", path.c_str());
        return -1;
    }
    if (!S_ISDIR(info.st_mode)) return runFile(path);
    int count = 0;
    DIR* dir = opendir(path.c_str());
    while (dirent* entry = dir ? readdir(dir) : nullptr) {
        if (entry->d_name[0] == '.') continue;
        int n = runPath(path + "/" + entry->d_name);
        if (n < 0) return n;
        count += n;
    }
    if (dir) closedir(dir);
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    capAllocations(kAllocationLimit);
    int total = 0;
    for (int i = 1; i < argc; ++i) {
        int n = runPath(argv[i]);
        if (n < 0) return 1;
        total += n;
    }
    std::printf("replayed %d inputs\n", total);
    return 0;
}
