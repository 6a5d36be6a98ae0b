#pragma once
// The second girl's makeup screen: the makeup screen with her pictures, lists and locks.
#include "game/beauty/MakeUpView.h"

namespace vg {

class NvMakeUpView : public MakeUpView {
  public:
    GE_CREATE(NvMakeUpView)
    NvMakeUpView();

  protected:
    MakeUpToolView* createToolView() override;
    MakeUpListView* createListView() override;
};

}  // namespace vg
