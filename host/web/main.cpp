// The web host of Vanity Glow Parlor: the game on the page's canvas, one frame per browser
// animation frame (emscripten_set_main_loop; no ASYNCIFY, no threads).
#include <SDL.h>
#include <emscripten/emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/RenderView.h"
#include "engine/UserDefault.h"
#include "game/service/LumoADManager.h"
#include "game/shell/GameApp.h"
#include "game/shell/ScreenManager.h"

namespace {

constexpr int kPointsWide = 1280;
constexpr int kPointsHigh = 720;

// The page's ?service= setting, or "" (the page decodes it).
EM_JS(char*, vg_page_service_setting, (), {
    var value = new URLSearchParams(location.search).get("service") || "";
    var bytes = lengthBytesUTF8(value) + 1;
    var text = _malloc(bytes);
    stringToUTF8(value, text, bytes);
    return text;
});

EM_JS(char*, vg_page_origin, (), {
    var value = location.origin || "";
    var bytes = lengthBytesUTF8(value) + 1;
    var text = _malloc(bytes);
    stringToUTF8(value, text, bytes);
    return text;
});

// The page (and its tests) read the screen the game shows and when it first showed it.
EM_JS(void, vg_page_scene, (int scene), {
    window.vgScene = scene;
    window.vgSceneShownAt = window.vgSceneShownAt || {};
    if (!(scene in window.vgSceneShownAt)) window.vgSceneShownAt[scene] = performance.now();
});

std::string takeText(char* text) {
    std::string value = text ? text : "";
    free(text);
    return value;
}

struct WebLoop {
    ge::RenderView* view = nullptr;
    double lastMs = 0;
    bool pressed = false;
    int touchId = 0;
    int scene = 0;

    void frame() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) handle(event);
        double now = emscripten_get_now();
        // A hidden tab stalls the loop; coming back must not fast-forward the game.
        float dt = lastMs == 0 ? 1.f / 60.f : std::min(float((now - lastMs) / 1000.0), 0.1f);
        lastMs = now;
        ge::Director::getInstance()->mainLoop(dt);
        view->present();
        int shown = ScreenManager::getInstance()->getCurrentScene();
        if (shown != scene) vg_page_scene(scene = shown);
    }

    void handle(const SDL_Event& e) {
        ge::EventDispatcher* events = ge::Director::getInstance()->getEventDispatcher();
        float height = view->getPointSize().height;
        if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
            pressed = true;
            events->dispatchTouchBegan(++touchId, ge::Vec2(float(e.button.x), height - e.button.y));
        } else if (e.type == SDL_MOUSEMOTION && pressed) {
            events->dispatchTouchMoved(touchId, ge::Vec2(float(e.motion.x), height - e.motion.y));
        } else if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT && pressed) {
            pressed = false;
            events->dispatchTouchEnded(touchId, ge::Vec2(float(e.button.x), height - e.button.y));
        } else if (e.type == SDL_KEYUP && e.key.keysym.sym == SDLK_ESCAPE) {
            events->dispatchKey(ge::KeyCode::BACK, true);
            events->dispatchKey(ge::KeyCode::BACK, false);
        }
    }
};

WebLoop loop;

void stepFrame() {
    loop.frame();
}

}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        emscripten_log(EM_LOG_ERROR, "SDL cannot start: %s", SDL_GetError());
        return 1;
    }
    loop.view =
        ge::RenderView::createWindowed("Vanity Glow Parlor", kPointsWide, kPointsHigh, false);
    if (!loop.view) {
        emscripten_log(EM_LOG_ERROR, "no canvas: %s", SDL_GetError());
        return 1;
    }
    ge::FileUtils::getInstance()->setResourceRoot("/res");
    // In memory only for now: the page forgets settings on reload.
    mkdir("/data", 0755);
    ge::FileUtils::getInstance()->setWritablePath("/data");
    ge::UserDefault::getInstance()->setFilePath("/data/settings.json");
    LumoADManager::getInstance()->useServiceFrom(takeText(vg_page_service_setting()),
                                                 takeText(vg_page_origin()));
    ge::Director* director = ge::Director::getInstance();
    director->setRenderView(loop.view);
    director->setSafeAreaRect(ge::Rect(0, 0, float(kPointsWide), float(kPointsHigh)));
    GameApp::onLaunch();
    // 0: the browser's own frame rate; true: main() never returns, the loop owns the page.
    emscripten_set_main_loop(stepFrame, 0, true);
    return 0;
}
