// A program built against the installed library, as an outside project builds it: the
// headers compile, the static libraries link, the resources are where the package says,
// and the phone library loads and offers its load hook.
#include <dlfcn.h>

#include <cstdio>
#include <string>

#include "engine/FileUtils.h"
#include "game/platform/HostBridge.h"
#include "game/platform/SDKManager.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    int failures = 0;
    ge::FileUtils::getInstance()->setResourceRoot(argv[1]);
    if (!ge::FileUtils::getInstance()->isFileExist("1.csb")) {
        std::printf("no resources under %s\n", argv[1]);
        ++failures;
    }
    // No host bridge installed: the game's host calls are skipped.
    if (getHostBridge() != nullptr || !SDKManager::getLanguage().empty()) {
        std::printf("a host answered where none is installed\n");
        ++failures;
    }
    if (argc > 2) {
        void* jni = dlopen(argv[2], RTLD_NOW | RTLD_LOCAL);
        if (!jni || !dlsym(jni, "JNI_OnLoad") ||
            dlsym(jni, "_ZN10SDKManager11getLanguageB5cxx11Ev")) {
            std::printf("the phone library does not load or shows its insides: %s\n", argv[2]);
            ++failures;
        }
    }
    std::printf("%s\n", failures ? "consumer failed" : "consumer ran");
    return failures ? 1 : 0;
}
