#pragma once
// Cover pass: blend towards the source with a weight that falls off from the stamp centre.
#include "game/paint/DrawClearManager.h"

namespace vg {

class DrawCoverManager : public DrawClearManager {
  public:
    /// One cover pass over the stamp list.
    void drawCoverData();
    /// Changes one pixel (node coordinates) of the given stamp.
    void drawCoverImage(DrawRect rect, int x, int y);

  protected:
    DrawCoverManager() = default;
};

}  // namespace vg
