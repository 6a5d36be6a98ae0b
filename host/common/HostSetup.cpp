#include "host/common/HostSetup.h"

#include <SDL.h>
#include <dirent.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/RenderView.h"
#include "engine/UserDefault.h"
#include "game/app/GameInstance.h"
#include "game/service/LumoADManager.h"
#include "host/common/Folders.h"
#include "host/common/StopSignals.h"

using namespace vg;

namespace {

std::string envOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset.
    return value && *value ? value : fallback;
}

std::string resourceRoot(const HostOptions& o) {
    if (!o.resDir.empty()) return o.resDir;
    return envOr("VG_RES_DIR", VG_DEFAULT_RES_DIR);
}

std::string dataFolder(const HostOptions& o) {
    if (!o.dataDir.empty()) return o.dataDir;
    return userFolder("XDG_DATA_HOME", ".local/share") + "/VanityGlowParlor";
}

// Any screen layout will do: one missing file the game rides out, an unbuilt tree it cannot.
// A few folders deep, since the web page brings the root's layouts after the first frame.
bool holdsResources(const std::string& root, int depth = 3) {
    DIR* folder = opendir(root.c_str());
    if (!folder) return false;
    bool found = false;
    std::vector<std::string> inner;
    while (!found) {
        dirent* entry = readdir(folder);
        if (!entry) break;
        std::string name = entry->d_name;
        found = name.size() > 4 && name.compare(name.size() - 4, 4, ".csb") == 0;
        if (!found && entry->d_type == DT_DIR && name != "." && name != "..") {
            inner.push_back(root);
            inner.back().append("/").append(name);
        }
    }
    closedir(folder);
    for (size_t i = 0; !found && depth > 1 && i < inner.size(); ++i)
        found = holdsResources(inner[i], depth - 1);
    return found;
}

}  // namespace

std::string userFolder(const char* xdgVariable, const char* fallback) {
    // Without HOME or the XDG variable the data ends up below /tmp.
    std::string home = envOr("HOME", "/tmp");
    return envOr(xdgVariable, home + "/" + fallback);
}

ge::RenderView* openHostView(const HostOptions& o) {
    std::string res = resourceRoot(o);
    if (!holdsResources(res)) {
        std::cerr
            << "vanityglow: no game resources in " << res
            << " (looked for its screen layouts, *.csb); build them with: cmake --build build "
               "--target assets\n";
        return nullptr;
    }
    if (o.headless) {
        // Script mode is deterministic and needs no device.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        catchStopSignals();
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::cerr << "vanityglow: SDL cannot start: " << SDL_GetError() << "\n";
        return nullptr;
    }
    // With no display SDL falls back to a driver that shows nothing, and the window would
    // run unseen for ever; a driver asked for by name (tests, kiosks) is the user's choice.
    const char* driver = SDL_GetCurrentVideoDriver();
    bool invisible =
        driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy");
    if (!o.headless && invisible && !std::getenv("SDL_VIDEODRIVER")) {
        std::cerr << "vanityglow: no display to open a window on (DISPLAY and WAYLAND_DISPLAY "
                     "are unset); run it on a desktop, or headless: --headless --script FILE\n";
        SDL_Quit();
        return nullptr;
    }
    ge::RenderView* view =
        o.headless ? ge::RenderView::createHeadless(o.width, o.height)
                   : ge::RenderView::createWindowed("Vanity Glow Parlor", o.width, o.height, true);
    if (!view) {
        std::cerr << "vanityglow: cannot open the " << (o.headless ? "off-screen view" : "window")
                  << ": " << SDL_GetError() << "\n";
        return nullptr;
    }
    ge::FileUtils::getInstance()->setResourceRoot(res);
    std::string data = dataFolder(o);
    makeFolders(data);
    std::string reason;
    if (!canWriteIn(data, reason))
        std::cerr << "vanityglow: warning: cannot write in the data folder " << data << " ("
                  << reason << "); the sound switch will not be kept\n";
    ge::FileUtils::getInstance()->setWritablePath(data);
    ge::UserDefault::getInstance()->setFilePath(data + "/settings.json");
    // The maker's service: the reference server started by the run script, when set.
    if (const char* url = std::getenv("VG_SERVICE_URL"))
        LumoADManager::getInstance()->setBaseUrl(url);
    ge::Director* director = ge::Director::getInstance();
    director->setRenderView(view);
    // The window's y grows upwards: the home strip is at the bottom of the rectangle.
    int left = std::min(o.safeAreaLeft, o.width), right = std::min(o.safeAreaRight, o.width - left);
    int bottom = std::min(o.safeAreaBottom, o.height);
    int top = std::min(o.safeAreaTop, o.height - bottom);
    director->setSafeAreaRect(ge::Rect(float(left), float(bottom), float(o.width - left - right),
                                       float(o.height - top - bottom)));
    return view;
}

InProcessBridgeConfig hostConfigFor(const HostOptions& o) {
    InProcessBridgeConfig c;
    std::string language, country;
    splitLocale(envOr("LC_ALL", envOr("LANG", "en_US.UTF-8")), language, country);
    c.language = o.language.empty() ? language : o.language;
    c.country = o.country.empty() ? country : o.country;
    if (o.headless) {
        makeFolders(o.outDir);
        c.picturesDir = o.outDir + "/pictures";
        c.logPath = o.outDir + "/host.log";
    } else {
        c.picturesDir = userFolder("XDG_PICTURES_DIR", "Pictures") + "/VanityGlowParlor";
        c.logPath = dataFolder(o) + "/host.log";
    }
    return c;
}

void closeHost(GameInstance& run) {
    // The run's end stops its transfers and sounds and lets go of every texture while the
    // renderer they belong to is still there.
    run.end();
    SDL_Quit();
}
