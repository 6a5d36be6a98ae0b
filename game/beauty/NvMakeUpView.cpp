/*
 * Runs the shared makeup screen on the second girl's data and overrides its factories to build her
 * brush bar and strip.
 */
#include "game/beauty/NvMakeUpView.h"

#include "game/beauty/MakeUpSecondGirl.h"
#include "game/beauty/NvMakeUpListView.h"
#include "game/beauty/NvMakeUpToolView.h"

namespace vg {

NvMakeUpView::NvMakeUpView() : MakeUpView(MakeUpSecondGirl::getInstance()) {}

MakeUpToolView* NvMakeUpView::createToolView() {
    return NvMakeUpToolView::create();
}

MakeUpListView* NvMakeUpView::createListView() {
    return NvMakeUpListView::create();
}

}  // namespace vg
