#pragma once
// The category bar of the girl's dress-up screen.
#include "game/dressup/DressUpBarView.h"

namespace vg {

class DressUpToolView : public DressUpBarView {
  public:
    GE_CREATE(DressUpToolView)
    const DRESSUP_SCREEN& getScreen() const override { return DressUpCatalogue::getGirlScreen(); }
};

}  // namespace vg
