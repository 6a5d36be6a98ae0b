// The game in a window, through the installed headers alone, in the order of calls that
// examples/README.md explains. Usage: example_window RES_DIR DATA_DIR [FRAMES]
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/RenderView.h"
#include "engine/UserDefault.h"
#include "game/app/GameInstance.h"
#include "game/platform/HostBridge.h"

// A host with no store, ads or sharing: every call finds nothing, and the game skips it.
class NoServices : public vg::HostBridge {
    vg::HostResult callStatic(const std::string&, const std::string&, const std::string&,
                              const std::vector<vg::HostValue>&) override {
        return {};
    }
};

int main(int argc, char** argv) {
    if (argc < 3) return std::fprintf(stderr, "usage: %s RES_DIR DATA_DIR [FRAMES]\n", argv[0]), 64;
    const std::string res = argv[1], data = argv[2];
    long frames = argc > 3 ? std::atol(argv[3]) : -1;  // -1: until the window closes
    const int width = 1024, height = 768;
    vg::GameInstance run;  // every manager made from here on belongs to this run
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return 1;
    ge::RenderView* view =
        ge::RenderView::createWindowed("Vanity Glow Parlor", width, height, true);
    if (!view) return std::fprintf(stderr, "no window: %s\n", SDL_GetError()), 1;
    ge::Director* director = ge::Director::getInstance();
    director->setRenderView(view);
    director->setSafeAreaRect(ge::Rect(0, 0, float(width), float(height)));
    NoServices host;
    vg::setHostBridge(&host);
    ge::FileUtils::getInstance()->setResourceRoot(res);
    std::filesystem::create_directories(data);
    ge::FileUtils::getInstance()->setWritablePath(data);
    ge::UserDefault::getInstance()->setFilePath(data + "/settings.json");
    run.launch();  // this thread runs the frames
    ge::EventDispatcher* touches = director->getEventDispatcher();
    bool quit = false, pressed = false;
    Uint64 last = SDL_GetTicks64();
    while (!quit && !director->isEnding() && frames-- != 0) {
        for (SDL_Event e; SDL_PollEvent(&e);) {
            // The mouse is the finger; the game counts y from the bottom.
            auto at = [&](int x, int y) { return ge::Vec2(float(x), float(height - y)); };
            if (e.type == SDL_QUIT) quit = true;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                pressed = true, touches->dispatchTouchBegan(1, at(e.button.x, e.button.y));
            if (e.type == SDL_MOUSEMOTION && pressed)
                touches->dispatchTouchMoved(1, at(e.motion.x, e.motion.y));
            if (e.type == SDL_MOUSEBUTTONUP)
                pressed = false, touches->dispatchTouchEnded(1, at(e.button.x, e.button.y));
        }
        Uint64 now = SDL_GetTicks64();
        director->mainLoop(std::min(float(now - last) / 1000.f, 0.1f));
        last = now;
        view->present();
        SDL_Delay(15);
    }
    run.end();  // every node, picture, sound, timer and transfer goes
    vg::setHostBridge(nullptr);
    SDL_Quit();
    return 0;
}
