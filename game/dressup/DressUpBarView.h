#pragma once
// The category bar of a dress-up screen: a tap on a category button sends the bar out to the
// right and opens that category's gift box on the screen.
#include "game/dressup/DressUpCatalogue.h"
#include "game/tools/ToolView.h"

namespace vg {

class DressUpBarView : public ToolView {
  public:
    void onRun() override;
    void onToolClick(ge::Touch* touch) override;
    /// The table of the screen this bar belongs to.
    virtual const DRESSUP_SCREEN& getScreen() const = 0;

  protected:
    DressUpBarView() = default;
};

}  // namespace vg
