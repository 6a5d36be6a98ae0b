#pragma once
// The item list of the girl's dress-up screen.
#include "game/dressup/DressUpItemListView.h"

namespace vg {

class DressUpListView : public DressUpItemListView {
  public:
    GE_CREATE(DressUpListView)
    const DRESSUP_SCREEN& getScreen() const override { return DressUpCatalogue::getGirlScreen(); }
};

}  // namespace vg
