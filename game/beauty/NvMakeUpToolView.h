#pragma once
// The second girl's brush bar: the makeup brush bar painting her pictures.
#include "game/beauty/MakeUpToolView.h"

namespace vg {

class NvMakeUpToolView : public MakeUpToolView {
  public:
    GE_CREATE(NvMakeUpToolView)
    NvMakeUpToolView();
};

}  // namespace vg
