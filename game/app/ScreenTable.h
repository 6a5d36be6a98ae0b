#pragma once
// The one place that knows which view class each screen number builds.
#include "game/shell/BaseView.h"
#include "game/state/SceneIds.h"

namespace vg {

/// Creates the view of `scene` (null for numbers without a view or a failed creation).
BaseView* createScreenView(CURRENTSCENE scene);

}  // namespace vg
