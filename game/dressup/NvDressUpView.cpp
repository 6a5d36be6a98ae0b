/*
 * Fills the shared dress-up screen with the second girl's catalogue, category bar and item list;
 * running and handing over gift-box items pass straight to onRunScreen and showList.
 */
#include "game/dressup/NvDressUpView.h"

#include "game/dressup/NvDressUpListView.h"
#include "game/dressup/NvDressUpToolView.h"

namespace vg {

void NvDressUpView::onRun() {
    onRunScreen();
}

void NvDressUpView::addList(DRESSUP_TYPE type, std::vector<int> items) {
    showList(type, items);
}

const DRESSUP_SCREEN& NvDressUpView::getScreen() const {
    return DressUpCatalogue::getNvScreen();
}

ToolView* NvDressUpView::createToolView() {
    return NvDressUpToolView::create();
}

ToolView* NvDressUpView::createListView() {
    return NvDressUpListView::create();
}

}  // namespace vg
