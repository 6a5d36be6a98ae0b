#pragma once
// The progress view of the girls' dress-up screens.
#include "game/dressup/DressUpJinDuView.h"

namespace vg {

class DressUpJinDuNvView : public DressUpJinDuView {
  public:
    GE_CREATE(DressUpJinDuNvView)
    const char* getLayoutFile() const override { return "3_jindu_nv.csb"; }
};

}  // namespace vg
