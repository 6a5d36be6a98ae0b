// Language files: whatever the file holds, reading it and looking texts up is safe.
#include <sys/stat.h>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/FileUtils.h"
#include "fuzz/FuzzSupport.h"
#include "game/shell/LanguageManager.h"

using namespace vg;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzBootEngine();
    static const std::string folder = fuzzScratchFolder() + "/res";
    static bool ready = [] {
        mkdir(folder.c_str(), 0755);
        mkdir((folder + "/language").c_str(), 0755);
        // Must follow fuzzBootEngine, whose first call may set the root from VG_RES_DIR and would
        // replace this one.
        ge::FileUtils::getInstance()->setResourceRoot(folder);
        return true;
    }();
    (void)ready;
    // Mode "wb" empties the file first, so a short input carries no tail of a longer one before
    // it.
    if (FILE* f = std::fopen((folder + "/language/language_yingyu.xml").c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    // The same path has new content on each run, so nothing remembered from the previous input may
    // answer for it.
    ge::FileUtils::getInstance()->purgeCachedEntries();
    LanguageManager* languages = LanguageManager::getInstance();
    languages->setCurrentLanguage(2);
    volatile size_t n = languages->getInfo("start").size() + languages->getInfo("").size();
    (void)n;
    return 0;
}
