#pragma once
// The item list of the second girl's dress-up screen.
#include "game/dressup/DressUpItemListView.h"

namespace vg {

class NvDressUpListView : public DressUpItemListView {
  public:
    GE_CREATE(NvDressUpListView)
    const DRESSUP_SCREEN& getScreen() const override { return DressUpCatalogue::getNvScreen(); }
};

}  // namespace vg
