// The web host of Vanity Glow Parlor: the game on the page's canvas, or a script run in
// virtual time when the page was opened with ?script=. The page (page/vg.js) turns the
// address into the same options the desktop host takes.
#include <GLES2/gl2.h>
#include <SDL.h>
#include <emscripten.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/RenderView.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "game/app/GameInstance.h"
#include "game/service/LumoADManager.h"
#include "game/shell/ScreenManager.h"
#include "host/common/HostOptions.h"
#include "host/common/HostSetup.h"
#include "host/common/InProcessBridge.h"
#include "host/common/SceneDump.h"
#include "host/common/ScriptRunner.h"
#include "host/web/WebFiles.h"
#include "host/web/WebLoop.h"
#include "host/web/WebOverlay.h"
#include "host/web/WebPage.h"

using namespace vg;

namespace {

WebLoop* gLoop = nullptr;
// The page's window until the game runs to take it.
bool gLaunched = false;
bool gWindowPending = false;
int gWindow[2] = {0, 0};
ge::Insets gInsets;

void applyWindow() {
    if (!gWindowPending || !gLaunched) return;
    gWindowPending = false;
    if (gLoop) {
        gLoop->resize(gWindow[0], gWindow[1], gInsets);
    } else {
        // A script in the page: no overlay or pointer to follow.
        ge::Director::getInstance()->setWindow(
            ge::Size(static_cast<float>(gWindow[0]), static_cast<float>(gWindow[1])), gInsets);
    }
}
WebOverlay* gOverlay = nullptr;
bool gWaitingForTurn = false;  // the page may ask before the loop runs

std::string envText(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

/// With VG_FRAME_TIMES set (?frametimes=1) a script draws every frame and writes the wall
/// time of each to OUT/frametimes.txt, for the frame-time benchmark.
struct FrameClock {
    std::vector<double> ms;
    double last = 0;
    void tick() {
        double now = emscripten_get_now();
        if (last != 0) ms.push_back(now - last);
        last = now;
    }
    void write(const std::string& file) const {
        std::ofstream out(file);
        for (double v : ms) out << v << "\n";
    }
};

}  // namespace

extern "C" {
// For the page: the browser's back, and a look at the game for tests and tools.
EMSCRIPTEN_KEEPALIVE void vg_web_back() {
    if (gLoop) gLoop->back();
}
// The page's picture asking to turn the device is up (1) or down (0).
EMSCRIPTEN_KEEPALIVE void vg_web_pause(int waiting) {
    gWaitingForTurn = waiting != 0;
    if (gLoop) gLoop->waitForTurn(gWaitingForTurn);
}
EMSCRIPTEN_KEEPALIVE int vg_web_scene() {
    return ScreenManager::getInstance()->getCurrentScene();
}
// The page's game window changed (a turn, split screen, the toolbar): points, as CSS px.
EMSCRIPTEN_KEEPALIVE void vg_resize(int width, int height, int insetTop, int insetRight,
                                    int insetBottom, int insetLeft) {
    gWindow[0] = width;
    gWindow[1] = height;
    gInsets = ge::Insets(float(insetTop), float(insetRight), float(insetBottom), float(insetLeft));
    gWindowPending = true;
    applyWindow();
}
/// The grown-ups' check while it is shown, as a grown-up reads it off the screen:
/// {"question":"4 + 3 = ?","choices":[6,7,9,5]}; "{}" while no check is shown.
EMSCRIPTEN_KEEPALIVE const char* vg_web_gate() {
    static std::string text;
    const ParentalGate* gate = gOverlay ? gOverlay->shownGate() : nullptr;
    if (!gate) return "{}";
    text = "{\"question\":\"" + gate->getQuestion() + "\",\"choices\":[";
    for (size_t i = 0; i < gate->getChoices().size(); ++i)
        text += (i ? "," : "") + std::to_string(gate->getChoices()[i]);
    text += "]}";
    return text.c_str();
}
// The game's safe area as "x,y,w,h" in its points (y up).
EMSCRIPTEN_KEEPALIVE const char* vg_web_safe_area() {
    static std::string text;
    ge::Rect r = ge::Director::getInstance()->getSafeAreaRect();
    text = std::to_string(int(r.origin.x)) + "," + std::to_string(int(r.origin.y)) + "," +
           std::to_string(int(r.size.width)) + "," + std::to_string(int(r.size.height));
    return text.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* vg_web_dump() {
    static std::string text;
    text = dumpSceneJson(ge::Director::getInstance()->getRunningScene());
    return text.c_str();
}
}

int main(int argc, char** argv) {
    HostOptions options;
    std::string error;
    if (!parseHostOptions(argc, argv, options, error)) {
        std::cerr << "vanityglow: " << error << "\n";
        webpage::scriptFinished(64, error, "");
        return 64;
    }
    // The run lives as long as the page: it owns every manager from here on.
    auto* run = new GameInstance();
    // The frame-time benchmark may run its script on the canvas's renderer (WebGL where the
    // browser has it), to time what a player's page draws with.
    HostOptions viewOptions = options;
    if (!envText("VG_SCRIPT_ON_CANVAS").empty()) viewOptions.headless = false;
    ge::RenderView* view = openHostView(viewOptions);
    if (!view) {
        webpage::scriptFinished(1, "the view cannot open", "");
        return 1;
    }
    // The page's ?service= setting, else the origin the page came from (the page puts both
    // in the environment).
    LumoADManager::getInstance()->useServiceFrom(envText("VG_SERVICE_URL"),
                                                 envText("VG_PAGE_ORIGIN"));
    // The game, the overlay and the loop live as long as the page.
    // A player's page has no ad provider: no banner, no interstitials, and the maker's own
    // card for a rewarded video. A script replays the desktop's stand-ins to compare with it.
    const bool adProvider = options.headless;
    InProcessBridgeConfig config = hostConfigFor(options);
    if (!adProvider) config.bannerHeight = 0;
    auto* host = new InProcessBridge(config);
    setHostBridge(host);
    SDL_RendererInfo renderer{};
    if (SDL_GetRendererInfo(view->getSDLRenderer(), &renderer) == 0)
        webpage::rendererChosen(renderer.name);
    if (options.headless) {
        auto clock = std::make_shared<FrameClock>();
        bool timed = !envText("VG_FRAME_TIMES").empty();
        ge::Director::getInstance()->setDrawEveryNthFrame(timed ? 1 : 8);
        // SDL queues a frame's drawing until it is flushed, and WebGL runs what it was sent
        // later still: on the canvas the clock flushes the queue and reads one pixel back,
        // which waits for the frame's drawing to be done, so each frame counts its own work.
        SDL_Renderer* queue = viewOptions.headless ? nullptr : view->getSDLRenderer();
        const bool onWebGL =
            queue && std::string(renderer.name ? renderer.name : "") == "opengles2";
        if (timed)
            ge::Director::getInstance()->addFrameHook([clock, queue, onWebGL] {
                if (queue) SDL_RenderFlush(queue);
                if (onWebGL) {
                    unsigned char pixel[4];
                    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
                }
                clock->tick();
            });
        run->launch();
        gLaunched = true;
        applyWindow();
        ScriptRunner runner(*host, options.outDir);
        int code = runner.runFile(options.scriptFile);
        if (timed) clock->write(options.outDir + "/frametimes.txt");
        webpage::scriptFinished(code, runner.getLastError(), options.outDir);
        return code;
    }
    // Only a played page streams its files; a script has them all before it starts.
    webfiles::askThePage();
    auto* overlay = new WebOverlay(*host, view->getSDLRenderer(), options.width, options.height,
                                   options.parentalGate, adProvider);
    host->setPresenter(overlay);
    gOverlay = overlay;
    run->launch();
    gLoop = new WebLoop(*overlay, *view, ge::UserDefault::getInstance()->getFilePath());
    gLaunched = true;
    applyWindow();
    if (gWaitingForTurn) gLoop->waitForTurn(true);
    gLoop->start();
    return 0;
}
