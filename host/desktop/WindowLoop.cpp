/*
 * Drives the game in a window, one step() at a time. A step first hands the waiting SDL events to
 * the pointer router, the key dispatcher or the window handling, then advances the overlay and the
 * game by the time since the last step. The overlay is drawn after the game, so it lies on top,
 * and present() shows both. What is left of the frame is slept away.
 */
#include "host/desktop/WindowLoop.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/RenderView.h"
#include "game/app/GameApp.h"
#include "host/common/GameWindow.h"
#include "host/common/HostOverlay.h"

using namespace vg;

namespace {
ge::Director* director() {
    return ge::Director::getInstance();
}
}  // namespace

WindowLoop::WindowLoop(HostOverlay& overlay, ge::RenderView& view)
    : overlay_(overlay), view_(view), pointer_(overlay, view.getPointSize().height) {}

int WindowLoop::run() {
    while (step()) {
    }
    return 0;
}

bool WindowLoop::step() {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 now = SDL_GetPerformanceCounter();
    // The first step has no predecessor, so it is given a 60th of a second instead of the time
    // since the counter's zero.
    if (last_ == 0) last_ = now - frequency / 60;
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    // A long stall (debugger, suspend) must not fast-forward the game.
    float dt = std::min(float(now - last_) / float(frequency), 0.1f);
    last_ = now;
    overlay_.tick(dt);
    director()->mainLoop(dt);
    overlay_.draw();
    view_.present();
    float interval = director()->getAnimationInterval();
    float spent = float(SDL_GetPerformanceCounter() - now) / float(frequency);
    // With an interval of 1/60 s and 5 ms spent, about 11.7 ms remain and the cast makes that 11.
    // The test also keeps a negative rest out of the unsigned cast.
    if (spent < interval) SDL_Delay(Uint32((interval - spent) * 1000.f));
    return !quit_ && !director()->isEnding();
}

void WindowLoop::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_X1) back();
            if (e.button.button == SDL_BUTTON_LEFT)
                mouse(e.type, float(e.button.x), float(e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT)
                mouse(e.type, float(e.button.x), float(e.button.y));
            break;
        case SDL_MOUSEMOTION:
            mouse(e.type, float(e.motion.x), float(e.motion.y));
            break;
        case SDL_KEYUP:
            // Acting on release gives one action per press, because a held key repeats only its
            // key-down event.
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) back();
            if (e.key.keysym.sym == SDLK_F11) view_.setFullscreen(fullscreen_ = !fullscreen_);
            break;
        case SDL_WINDOWEVENT:
            windowEvent(e.window);
            break;
        default:
            break;
    }
}

// Sends a full press and release, as the script's "key back" does.
void WindowLoop::back() {
    director()->getEventDispatcher()->dispatchKey(ge::KeyCode::BACK, true);
    director()->getEventDispatcher()->dispatchKey(ge::KeyCode::BACK, false);
}

void WindowLoop::mouse(Uint32 type, float x, float y) {
    // Mouse positions are window points, y down.
    if (type == SDL_MOUSEBUTTONDOWN) {
        pointer_.down(x, y);
    } else if (type == SDL_MOUSEMOTION) {
        pointer_.move(x, y);
    } else {
        pointer_.up(x, y);
    }
}

void WindowLoop::windowEvent(const SDL_WindowEvent& e) {
    if (e.event == SDL_WINDOWEVENT_MINIMIZED) GameApp::onBackground();
    if (e.event == SDL_WINDOWEVENT_RESTORED) GameApp::onForeground();
    // The window's new size in points becomes the game's window; the notch stays.
    if (e.event == SDL_WINDOWEVENT_SIZE_CHANGED && e.data1 > 0 && e.data2 > 0)
        resizeGameWindow(overlay_, pointer_, e.data1, e.data2, director()->getSafeAreaInsets());
}
