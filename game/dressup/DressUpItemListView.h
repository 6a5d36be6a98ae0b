#pragma once
// The item list of a dress-up screen: four cells filled with the gift box's items. A tap on
// a cell stores the item, redresses the character with a sparkle and records the category;
// "sure" closes the list and brings the category bar back.
#include <vector>

#include "game/dressup/DressUpCatalogue.h"
#include "game/tools/ToolView.h"

namespace vg {

class DressUpItemListView : public ToolView {
  public:
    void onRun() override;
    void onToolClick(ge::Touch* touch) override;
    /// Turns the four cells of "tool" / "tool1" into the icons of `items` (at least four).
    void addListIcon(DRESSUP_TYPE type, std::vector<int> items);
    /// The table of the screen this list belongs to.
    virtual const DRESSUP_SCREEN& getScreen() const = 0;

    static constexpr int kCellCount = 4;

  protected:
    DressUpItemListView() = default;

  private:
    void onPick(const DRESSUP_CATEGORY& category, int item);
    void onSure();
};

}  // namespace vg
