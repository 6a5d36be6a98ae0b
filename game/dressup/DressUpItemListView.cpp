/*
 * Fills the item cells of a dress-up screen and passes taps on them to the parent as a
 * DressUpWearer. addListIcon writes the category into each cell's name and the item number into
 * its tag; onToolClick later reads both back, so the list stores no selection itself. It needs the
 * layout from onRun, and without it addListIcon does nothing.
 */
#include "game/dressup/DressUpItemListView.h"

#include <algorithm>

#include "engine/Sprite.h"
#include "game/ads/LockManager.h"
#include "game/dressup/DressUpWearer.h"
#include "game/shell/ReaderManager.h"
#include "game/state/DataManager.h"
#include "game/state/SoundManager.h"

namespace vg {

void DressUpItemListView::onRun() {
    auto ui = ReaderManager::getInstance()->getNodeFromStudio("3_list.csb", ALIGN_BOTTOM_CENTER,
                                                              SCALE_FULL_X, 768, 1024);
    if (!ui) return;
    setUINode(ui);
    addChild(ui);
}

void DressUpItemListView::addListIcon(DRESSUP_TYPE type, std::vector<int> items) {
    auto category = DressUpCatalogue::findCategory(type);
    auto tool = getUINode() ? getUINode()->getChildByName("tool") : nullptr;
    auto cells = tool ? tool->getChildByName("tool1") : nullptr;
    if (!category || !cells) return;
    // The smallest of the three counts keeps the index inside both containers; with three items,
    // the fourth cell stays as it was.
    int count = std::min<int>({kCellCount, int(items.size()), int(cells->getChildrenCount())});
    for (int i = 0; i < count; ++i) {
        auto cell = dynamic_cast<ge::Sprite*>(cells->getChildren()[i]);
        if (!cell) continue;
        cell->removeAllChildren();
        cell->setRotation(0.f);
        // The name must be set before addNodeLock, since it is also the lock name.
        cell->setName(category->cellName);
        cell->setTag(items[i]);
        cell->setTexture(DressUpCatalogue::getIconFile(*category, items[i]));
        LockManager::getInstance()->addNodeLock(cell);
    }
}

void DressUpItemListView::onToolClick(ge::Touch*) {
    SoundManager::getInstance()->onPlayEffect("click_btn.mp3");
    onInitTool();
    onToolClickShake();
    auto node = getClickNode();
    if (!node) return;
    if (node->getName() == "sure") return onSure();
    if (auto category = DressUpCatalogue::findByCell(getScreen(), node->getName()))
        onPick(*category, node->getTag());
}

void DressUpItemListView::onPick(const DRESSUP_CATEGORY& category, int item) {
    auto screen = dynamic_cast<DressUpWearer*>(getParent());
    // Without a wearer as parent nothing is stored either, so play state and picture stay in step.
    if (!screen) return;
    (DataManager::getInstance()->*category.setter)(item);
    // Comes after the setter, so the screen finds the new item number already stored.
    screen->wearPick(category);
}

void DressUpItemListView::onSure() {
    auto screen = dynamic_cast<DressUpWearer*>(getParent());
    if (!screen) return;
    screen->onListClosed();
    addExitAction(TOOL_EXIT_DOWN);
}

}  // namespace vg
