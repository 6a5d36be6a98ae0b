/*
 * Runs the shared item strip on the second girl's data and fills it with her cells.
 */
#include "game/beauty/NvMakeUpListView.h"

#include "game/beauty/MakeUpSecondGirl.h"
#include "game/beauty/NvMakeUpListIconView.h"

namespace vg {

NvMakeUpListView::NvMakeUpListView() : MakeUpListView(MakeUpSecondGirl::getInstance()) {}

MakeUpListIconView* NvMakeUpListView::createCell() {
    return NvMakeUpListIconView::create();
}

}  // namespace vg
