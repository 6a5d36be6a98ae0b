/*
 * Each browser frame drains the SDL queue into the pointer and the back key, advances the overlay
 * and then the game by the same clamped time step, draws the overlay over the game and presents.
 * Pausing runs beside this: an SDL event watch and the page's turn request each set a flag, and
 * applyPause() merges the two. The object registers itself with SDL and the browser by raw
 * pointer, so it has to stay alive while frames are running.
 */
#include "host/web/WebLoop.h"

#include <SDL_mixer.h>
#include <emscripten.h>

#include <algorithm>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/RenderView.h"
#include "game/app/GameApp.h"
#include "game/shell/ScreenManager.h"
#include "host/common/GameWindow.h"
#include "host/common/HostOverlay.h"
#include "host/web/WebPage.h"

using namespace vg;

namespace {

ge::Director* director() {
    return ge::Director::getInstance();
}

void stepLoop(void* loop) {
    static_cast<WebLoop*>(loop)->step();
}

}  // namespace

WebLoop::WebLoop(HostOverlay& overlay, ge::RenderView& view)
    : overlay_(overlay), view_(view), pointer_(overlay, view.getPointSize().height) {
    // Fingers arrive as fingers only; the first one is turned into the pointer here.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Visibility must act while the tab is hidden, when no frame runs to read events.
    SDL_AddEventWatch(&WebLoop::watchEvent, this);
}

WebLoop::~WebLoop() {
    SDL_DelEventWatch(&WebLoop::watchEvent, this);
}

void WebLoop::start() {
    // A rate of 0 follows the browser's animation frames, and false lets this call return instead
    // of unwinding the caller's stack.
    emscripten_set_main_loop_arg(stepLoop, this, 0, false);
}

int WebLoop::watchEvent(void* self, SDL_Event* e) {
    if (e->type == SDL_WINDOWEVENT) {
        if (e->window.event == SDL_WINDOWEVENT_HIDDEN) static_cast<WebLoop*>(self)->setHidden(true);
        if (e->window.event == SDL_WINDOWEVENT_SHOWN) static_cast<WebLoop*>(self)->setHidden(false);
    }
    // SDL ignores a watch's result, so the event still reaches the queue, where handle() drops it.
    return 1;
}

void WebLoop::setHidden(bool hidden) {
    hidden_ = hidden;
    applyPause();
}

void WebLoop::waitForTurn(bool waiting) {
    waitingForTurn_ = waiting;
    applyPause();
}

void WebLoop::applyPause() {
    // Either reason is enough to pause. If the tab is hidden during a turn request, showing it
    // again changes nothing until the turn request ends too.
    bool pause = hidden_ || waitingForTurn_;
    if (pause == paused_) return;
    paused_ = pause;
    // Mix_QuerySpec gives 0 while no audio device is open; the mixer calls are then skipped, but
    // the game is still told.
    bool mixerOpen = Mix_QuerySpec(nullptr, nullptr, nullptr) != 0;
    if (pause) {
        GameApp::onBackground();
        if (mixerOpen) {
            Mix_Pause(-1);
            Mix_PauseMusic();
        }
    } else {
        if (mixerOpen) {
            Mix_Resume(-1);
            Mix_ResumeMusic();
        }
        GameApp::onForeground();
        last_ = 0;  // the time away is not played
    }
}

void WebLoop::step() {
    double now = emscripten_get_now();
    // Zero means no earlier frame to measure from, at the start or after a pause, so this frame
    // counts as 1/60 s, about 16.7 ms.
    if (last_ == 0) last_ = now - 1000.0 / 60.0;
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    // A long stall (a slow tab, a debugger) must not fast-forward the game.
    float dt = std::min(float((now - last_) / 1000.0), 0.1f);
    last_ = now;
    overlay_.tick(dt);
    director()->mainLoop(dt);
    overlay_.draw();
    view_.present();
    int scene = ScreenManager::getInstance()->getCurrentScene();
    // scene_ starts at 0, so the page hears of a scene only when the number changes, not on every
    // frame.
    if (scene != scene_) webpage::sceneShown(scene_ = scene);
    if (!drawn_) {
        drawn_ = true;
        webpage::firstFrame();
    }
    if (director()->isEnding()) emscripten_cancel_main_loop();
}

bool WebLoop::resize(int width, int height, const ge::Insets& insets) {
    return resizeGameWindow(overlay_, pointer_, width, height, insets);
}

void WebLoop::back() {
    // A full press and release is sent, so listeners on either edge respond.
    director()->getEventDispatcher()->dispatchKey(ge::KeyCode::BACK, true);
    director()->getEventDispatcher()->dispatchKey(ge::KeyCode::BACK, false);
}

void WebLoop::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && !fingers_.isPlaying())
                pointer_.down(float(e.button.x), float(e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && !fingers_.isPlaying())
                pointer_.up(float(e.button.x), float(e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (!fingers_.isPlaying()) pointer_.move(float(e.motion.x), float(e.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            finger(e.tfinger);
            break;
        case SDL_KEYUP:
            // Acting on the release gives one back per press, since a held key repeats only its
            // down event.
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) back();
            break;
        default:
            break;
    }
}

void WebLoop::finger(const SDL_TouchFingerEvent& e) {
    // The renderer has already made finger positions fractions of the game's view.
    ge::Size points = view_.getPointSize();
    // For example, 0.5 across a view 800 points wide becomes 400.
    float x = e.x * points.width, y = e.y * points.height;
    if (e.type == SDL_FINGERDOWN) {
        // The pressed test comes first so that a finger landing while the mouse holds the pointer
        // is never claimed by fingers_; its later moves and lift then have no claim to act on.
        if (!pointer_.isPressed() && fingers_.down(e.fingerId)) pointer_.down(x, y);
    } else if (e.type == SDL_FINGERMOTION) {
        if (fingers_.move(e.fingerId)) pointer_.move(x, y);
    } else if (fingers_.up(e.fingerId)) {
        pointer_.up(x, y);
    }
}
