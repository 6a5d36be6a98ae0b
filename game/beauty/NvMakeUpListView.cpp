#include "game/beauty/NvMakeUpListView.h"

#include "game/beauty/MakeUpSecondGirl.h"

NvMakeUpListView::NvMakeUpListView() : MakeUpListView(MakeUpSecondGirl::getInstance()) {}
