#pragma once
// The page's frame loop: the browser calls step() once per animation frame. SDL events
// become the pointer (mouse, or the first finger) and the back key; the tab going hidden
// pauses the game and its sound, as does a phone held sideways while the page asks for it
// to be turned.
#include <SDL.h>

#include "engine/Types.h"
#include "host/common/PointerRouter.h"
#include "host/web/FingerFilter.h"

class HostOverlay;

namespace ge {
class RenderView;
}

class WebLoop {
  public:
    WebLoop(HostOverlay& overlay, ge::RenderView& view);
    ~WebLoop();
    /// Hands the loop to the browser; returns at once.
    void start();
    void step();
    /// The back key, from Escape or the browser's back.
    void back();
    /// The page gave the game a new window (points, with its safe-area insets).
    bool resize(int width, int height, const ge::Insets& insets);
    /// The page shows its picture asking to turn the device: the game waits meanwhile.
    void waitForTurn(bool waiting);

  private:
    static int watchEvent(void* self, SDL_Event* event);
    void handle(const SDL_Event& event);
    void finger(const SDL_TouchFingerEvent& event);
    void setHidden(bool hidden);
    /// Stops or restarts the game and its sound as the tab and the turn picture ask.
    void applyPause();

    HostOverlay& overlay_;
    ge::RenderView& view_;
    PointerRouter pointer_;
    FingerFilter fingers_;
    double last_ = 0;
    bool hidden_ = false;
    bool waitingForTurn_ = false;
    bool paused_ = false;
    bool drawn_ = false;
    int scene_ = 0;
};
