#pragma once
// The second girl's item cell; her strip and screen decide what a pick changes.
#include "game/beauty/MakeUpListIconView.h"

namespace vg {

class NvMakeUpListIconView : public MakeUpListIconView {
  public:
    GE_CREATE(NvMakeUpListIconView)
    NvMakeUpListIconView() = default;
};

}  // namespace vg
