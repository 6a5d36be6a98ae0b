#pragma once
// The progress view of the boy's dress-up screen.
#include "game/dressup/DressUpJinDuView.h"

namespace vg {

class DressUpJinDuNanView : public DressUpJinDuView {
  public:
    GE_CREATE(DressUpJinDuNanView)
    const char* getLayoutFile() const override { return "3_jindu_nan.csb"; }
};

}  // namespace vg
