#include "game/beauty/NvMakeUpView.h"

#include "game/beauty/MakeUpSecondGirl.h"

NvMakeUpView::NvMakeUpView() : MakeUpView(MakeUpSecondGirl::getInstance()) {}
