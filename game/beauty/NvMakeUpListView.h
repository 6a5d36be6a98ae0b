#pragma once
// The second girl's item strip: her cell pictures and lock names.
#include "game/beauty/MakeUpListView.h"

namespace vg {

class NvMakeUpListView : public MakeUpListView {
  public:
    GE_CREATE(NvMakeUpListView)
    NvMakeUpListView();

  protected:
    MakeUpListIconView* createCell() override;
};

}  // namespace vg
