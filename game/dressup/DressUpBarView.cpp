/*
 * Loads the category bar named by the screen's table and turns a tap on one of its buttons into a
 * gift box request to the parent screen.
 */
#include "game/dressup/DressUpBarView.h"

#include "game/dressup/DressUp.h"
#include "game/shell/ReaderManager.h"
#include "game/state/SoundManager.h"

namespace vg {

void DressUpBarView::onRun() {
    auto ui = ReaderManager::getInstance()->getNodeFromStudio(
        getScreen().barLayout, ALIGN_RIGHT_BOTTOM, SCALE_SMALL, 768, 1024);
    if (!ui) return;
    setUINode(ui);
    addChild(ui);
}

void DressUpBarView::onToolClick(ge::Touch*) {
    SoundManager::getInstance()->onPlayEffect("click_btn.mp3");
    onInitTool();
    addExitAction(TOOL_EXIT_RIGHT);
    auto button = getClickNode();
    auto category =
        button ? DressUpCatalogue::findByButton(getScreen(), button->getName()) : nullptr;
    // The bar must be a direct child of the DressUp screen; under another parent it leaves without
    // opening a box.
    auto screen = dynamic_cast<DressUp*>(getParent());
    if (category && screen) screen->addHeZi(category->type);
}

}  // namespace vg
