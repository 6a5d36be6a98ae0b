#pragma once
// What a dress-up screen's item list and gift box need of the screen they lie on. The screen
// makes them, so they know it only as this and never include it.
#include <vector>

#include "game/dressup/DressUpCatalogue.h"

namespace vg {

class DressUpWearer {
  public:
    /// Redresses the category's slot with the sparkle (the play state already holds the
    /// pick) and records the category's progress.
    virtual void wearPick(const DRESSUP_CATEGORY& category) = 0;
    /// The list was closed: the progress view leaves and the category bar comes back.
    virtual void onListClosed() = 0;
    /// The category whose gift box is open.
    virtual DRESSUP_TYPE getCurrentType() const = 0;
    /// The gift box hands over its drawn items: the item list opens with them.
    virtual void addList(DRESSUP_TYPE type, std::vector<int> items) = 0;

  protected:
    DressUpWearer() = default;
    DressUpWearer(const DressUpWearer&) = default;
    DressUpWearer& operator=(const DressUpWearer&) = default;
    ~DressUpWearer() = default;
};

}  // namespace vg
