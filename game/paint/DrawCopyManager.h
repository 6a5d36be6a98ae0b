#pragma once
// Copy pass: painted pixels take the source pixel.
#include "game/paint/DrawCoverManager.h"

namespace vg {

class DrawCopyManager : public DrawCoverManager {
  public:
    /// One copy pass over the stamp list.
    void drawCopyData();
    /// Changes one pixel (node coordinates).
    void drawCopyImage(int x, int y);

  protected:
    DrawCopyManager() = default;
};

}  // namespace vg
