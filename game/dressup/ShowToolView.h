#pragma once
// The show stage's bottom bar: "changjing" opens the backdrop list, "pk" starts the vote,
// "zhaoxiang" opens the photo mode. Only "changjing" is shown at first.
#include "game/tools/ToolView.h"

namespace vg {

class ShowToolView : public ToolView {
  public:
    GE_CREATE(ShowToolView)
    void onRun() override;
    void onToolClick(ge::Touch* touch) override;
    /// The photo button rises from below the window.
    void addZhaoXiang();
    /// Bar and list hidden; the photo button sinks out and hides.
    void removeZhaoXiang();
    /// "tool" / "tool1" / name.
    ge::Node* getButton(const char* name);
    /// The backdrop list that "changjing" brings in (none: the button only bounces).
    void setBackdropList(ToolView* list) { list_ = list; }

  private:
    ToolView* list_ = nullptr;
};

}  // namespace vg
