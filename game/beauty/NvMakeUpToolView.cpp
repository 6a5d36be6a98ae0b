/*
 * Runs the shared brush bar on the second girl's data.
 */
#include "game/beauty/NvMakeUpToolView.h"

#include "game/beauty/MakeUpSecondGirl.h"

namespace vg {

NvMakeUpToolView::NvMakeUpToolView() : MakeUpToolView(MakeUpSecondGirl::getInstance()) {}

}  // namespace vg
