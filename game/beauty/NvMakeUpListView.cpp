/*
 * Hands the second girl's shared instance to the strip's base and supplies her cells.
 */
#include "game/beauty/NvMakeUpListView.h"

#include "game/beauty/MakeUpSecondGirl.h"
#include "game/beauty/NvMakeUpListIconView.h"

NvMakeUpListView::NvMakeUpListView() : MakeUpListView(MakeUpSecondGirl::getInstance()) {}

MakeUpListIconView* NvMakeUpListView::createCell() {
    return NvMakeUpListIconView::create();
}
