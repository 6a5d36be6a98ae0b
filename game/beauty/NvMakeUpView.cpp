/*
 * Hands the second girl's shared instance to the makeup screen's base, whose creation hooks return
 * her brush bar and strip.
 */
#include "game/beauty/NvMakeUpView.h"

#include "game/beauty/MakeUpSecondGirl.h"
#include "game/beauty/NvMakeUpListView.h"
#include "game/beauty/NvMakeUpToolView.h"

NvMakeUpView::NvMakeUpView() : MakeUpView(MakeUpSecondGirl::getInstance()) {}

MakeUpToolView* NvMakeUpView::createToolView() {
    return NvMakeUpToolView::create();
}

MakeUpListView* NvMakeUpView::createListView() {
    return NvMakeUpListView::create();
}
