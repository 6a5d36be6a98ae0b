// The stored-settings file: any content reads as values or defaults, and a later write
// replaces it with a good file.
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/UserDefault.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzBootEngine();
    const std::string path = fuzzScratchFolder() + "/settings.json";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    ge::UserDefault* settings = ge::UserDefault::getInstance();
    settings->setFilePath(path);
    volatile bool sound = settings->getBoolForKey("sound_flag", true);
    volatile int n = settings->getIntegerForKey("count", 3);
    (void)sound;
    (void)n;
    settings->setBoolForKey("sound_flag", false);
    settings->reload();
    if (settings->getBoolForKey("sound_flag", true)) __builtin_trap();  // the write was lost
    return 0;
}
