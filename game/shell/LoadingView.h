#pragma once
// The curtain over a screen switch: blocks every touch while it exists.
#include "engine/EventDispatcher.h"
#include "engine/NodeGrid.h"
#include "game/shell/SwallowingTouch.h"

namespace vg {

class LoadingView : public ge::NodeGrid {
  public:
    GE_CREATE(LoadingView)
    void onEnter() override;
    void onExit() override;
    /// Dissolves in 8 x 8 tiles over 1.5 s, then removes itself.
    void onClear();
    LoadingView() = default;

  private:
    SwallowingTouch touch_;
};

}  // namespace vg
