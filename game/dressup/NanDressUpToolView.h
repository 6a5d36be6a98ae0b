#pragma once
// The category bar of the boy's dress-up screen.
#include "game/dressup/DressUpBarView.h"

namespace vg {

class NanDressUpToolView : public DressUpBarView {
  public:
    GE_CREATE(NanDressUpToolView)
    const DRESSUP_SCREEN& getScreen() const override { return DressUpCatalogue::getNanScreen(); }
};

}  // namespace vg
