/*
 * Boots the engine once for the fuzz targets and owns their scratch folder, which is made on first
 * request and also serves as the engine's writable path.
 */
#include "fuzz/FuzzSupport.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/RenderView.h"
#include "tests/support/ScratchFolders.h"

void fuzzBootEngine() {
    static bool booted = false;
    if (booted) return;
    booted = true;
    ge::setLogQuiet(true);
    // The final 0 keeps a driver that the environment already names.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SDL_Init(SDL_INIT_EVENTS);
    if (const char* res = std::getenv("VG_RES_DIR"))
        ge::FileUtils::getInstance()->setResourceRoot(res);
    ge::FileUtils::getInstance()->setWritablePath(fuzzScratchFolder());
    ge::Director::getInstance()->setRenderView(ge::RenderView::createHeadless(64, 64));
}

const std::string& fuzzScratchFolder() {
    static std::string folder = vgtest::makeScratchFolder("vg-fuzz-");
    return folder;
}
