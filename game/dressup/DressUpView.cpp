/*
 * Ties the girl's dress-up screen to the shared base: set-up and list opening are forwarded, while
 * the overrides supply her table, category bar and item list.
 */
#include "game/dressup/DressUpView.h"

#include "game/dressup/DressUpListView.h"
#include "game/dressup/DressUpToolView.h"

namespace vg {

void DressUpView::onRun() {
    onRunScreen();
}

void DressUpView::addList(DRESSUP_TYPE type, std::vector<int> items) {
    showList(type, items);
}

const DRESSUP_SCREEN& DressUpView::getScreen() const {
    return DressUpCatalogue::getGirlScreen();
}

ToolView* DressUpView::createToolView() {
    return DressUpToolView::create();
}

ToolView* DressUpView::createListView() {
    return DressUpListView::create();
}

}  // namespace vg
