/*
 * Fills the shared dress-up screen with the boy's catalogue, category bar and item list; running
 * and handing over gift-box items both pass straight to onRunScreen and showList.
 */
#include "game/dressup/NanDressUpView.h"

#include "game/dressup/NanDressUpListView.h"
#include "game/dressup/NanDressUpToolView.h"

namespace vg {

void NanDressUpView::onRun() {
    onRunScreen();
}

void NanDressUpView::addList(DRESSUP_TYPE type, std::vector<int> items) {
    showList(type, items);
}

const DRESSUP_SCREEN& NanDressUpView::getScreen() const {
    return DressUpCatalogue::getNanScreen();
}

ToolView* NanDressUpView::createToolView() {
    return NanDressUpToolView::create();
}

ToolView* NanDressUpView::createListView() {
    return NanDressUpListView::create();
}

}  // namespace vg
