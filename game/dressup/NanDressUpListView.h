#pragma once
// The item list of the boy's dress-up screen.
#include "game/dressup/DressUpItemListView.h"

namespace vg {

class NanDressUpListView : public DressUpItemListView {
  public:
    GE_CREATE(NanDressUpListView)
    const DRESSUP_SCREEN& getScreen() const override { return DressUpCatalogue::getNanScreen(); }
};

}  // namespace vg
