/*
 * Handles a tap on an item cell by first offering it to the girl's looks through the screen, and
 * otherwise storing it as the value of the painted layer whose brush owns the list.
 */
#include "game/beauty/MakeUpListIconView.h"

#include "game/beauty/MakeUpFace.h"
#include "game/beauty/MakeUpToolView.h"

namespace vg {

void MakeUpListIconView::onClick() {
    ge::Node* list = getListView();
    auto* screen = list ? dynamic_cast<MakeUpFace*>(list->getParent()) : nullptr;
    int n = getIconNum();
    int style = getIconStyle();
    if (!screen || style < MAKEUP_LIST_YANJING || style > MAKEUP_LIST_ERHUAN) return;
    if (screen->pickLook(style, n)) return;
    const MAKEUP_BRUSH* brush = MakeUpTable::findBrushByList(style);
    const MAKEUP_LAYER* layer = brush ? MakeUpTable::findLayer(brush->layer) : nullptr;
    if (!layer) return;
    // Stored before updateTip runs, because the tip picture's name is built from the stored value.
    MakeUpTable::setValue(layer->name, n != 0 ? n : layer->clearValue);
    if (n == 0) screen->resetLayer(*layer);
    if (MakeUpToolView* bar = screen->getMakeUpToolView()) {
        bar->updateTip(style);
        bar->onForeverJumpTool(brush->node, true);
    }
}

}  // namespace vg
