#pragma once
// What a dress-up item list needs of the screen it lies on. The screen makes the list, so
// the list knows it only as this and never includes it.
#include "game/dressup/DressUpCatalogue.h"

namespace vg {

class DressUpWearer {
  public:
    /// Redresses the category's slot with the sparkle (the play state already holds the
    /// pick) and records the category's progress.
    virtual void wearPick(const DRESSUP_CATEGORY& category) = 0;
    /// The list was closed: the progress view leaves and the category bar comes back.
    virtual void onListClosed() = 0;

  protected:
    DressUpWearer() = default;
    DressUpWearer(const DressUpWearer&) = default;
    DressUpWearer& operator=(const DressUpWearer&) = default;
    ~DressUpWearer() = default;
};

}  // namespace vg
