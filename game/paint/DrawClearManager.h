#pragma once
// Clear pass: every painted pixel moves 40 % of the way towards the source.
#include "game/paint/DrawImageManager.h"

namespace vg {

class DrawClearManager : public DrawImageManager {
  public:
    /// One clear pass over the stamp list.
    void drawClearData();
    /// Changes one pixel (node coordinates).
    void drawClearImage(int x, int y);

  protected:
    DrawClearManager() = default;
};

}  // namespace vg
