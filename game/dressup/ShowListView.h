#pragma once
// The backdrop list of the show stage: cells "changjing" tagged with the backdrop number, and
// "sure", which hides the list and, the first time, reveals the vote button with a sparkle.
#include "game/tools/ToolView.h"

namespace vg {

class ShowListView : public ToolView {
  public:
    GE_CREATE(ShowListView)
    void onRun() override;
    void onToolClick(ge::Touch* touch) override;

  private:
    void onSure();
};

}  // namespace vg
