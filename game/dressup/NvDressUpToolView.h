#pragma once
// The category bar of the second girl's dress-up screen.
#include "game/dressup/DressUpBarView.h"

namespace vg {

class NvDressUpToolView : public DressUpBarView {
  public:
    GE_CREATE(NvDressUpToolView)
    const DRESSUP_SCREEN& getScreen() const override { return DressUpCatalogue::getNvScreen(); }
};

}  // namespace vg
