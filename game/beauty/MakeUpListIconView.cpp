#include "game/beauty/MakeUpListIconView.h"

#include "game/beauty/MakeUpGirl.h"
#include "game/beauty/MakeUpListView.h"
#include "game/beauty/MakeUpToolView.h"
#include "game/beauty/MakeUpView.h"

void MakeUpListIconView::onClick() {
    auto* list = dynamic_cast<MakeUpListView*>(getListView());
    auto* screen = list ? dynamic_cast<MakeUpView*>(list->getParent()) : nullptr;
    int n = getIconNum();
    int style = getIconStyle();
    if (!screen || style < MAKEUP_LIST_YANJING || style > MAKEUP_LIST_ERHUAN) return;
    if (screen->getGirl().onPickLook(screen, style, n)) return;
    const MAKEUP_BRUSH* brush = MakeUpTable::findBrushByList(style);
    const MAKEUP_LAYER* layer = brush ? MakeUpTable::findLayer(brush->layer) : nullptr;
    if (!layer) return;
    MakeUpTable::setValue(layer->name, n != 0 ? n : layer->clearValue);
    if (n == 0) screen->resetLayer(*layer);
    if (MakeUpToolView* bar = screen->getMakeUpToolView()) {
        bar->updateTip(style);
        bar->onForeverJumpTool(brush->node, true);
    }
}
