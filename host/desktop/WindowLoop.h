#pragma once
// Window mode: SDL events become touches and keys, frames are paced at the director's
// interval with the real elapsed time, the overlay is drawn over the game.
#include <SDL.h>

#include "host/common/PointerRouter.h"

class HostOverlay;

namespace ge {
class RenderView;
}

class WindowLoop {
  public:
    WindowLoop(HostOverlay& overlay, ge::RenderView& view);
    /// Runs until the window closes or the game ends. Returns the exit code.
    int run();
    /// One paced frame: events, overlay timers, the game's step, drawing, present.
    /// False once the window was closed or the game ended.
    bool step();

  private:
    void handle(const SDL_Event& event);
    void mouse(Uint32 type, float x, float y);
    void windowEvent(const SDL_WindowEvent& event);
    void back();

    HostOverlay& overlay_;
    ge::RenderView& view_;
    bool quit_ = false;
    Uint64 last_ = 0;
    PointerRouter pointer_;
    bool fullscreen_ = false;
};
