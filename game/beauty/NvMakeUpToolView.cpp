/*
 * Hands the second girl's shared instance to the brush bar's base.
 */
#include "game/beauty/NvMakeUpToolView.h"

#include "game/beauty/MakeUpSecondGirl.h"

NvMakeUpToolView::NvMakeUpToolView() : MakeUpToolView(MakeUpSecondGirl::getInstance()) {}
