/*
 * Loads the backdrop list and passes its clicks on to the ShowStage it lies on. A cell's tag goes
 * straight to addBg, while "sure" goes through onSure, which reaches the bottom bar through the
 * stage.
 */
#include "game/dressup/ShowListView.h"

#include "game/dressup/ShowStage.h"
#include "game/shell/EffectManager.h"
#include "game/shell/ReaderManager.h"
#include "game/state/SoundManager.h"

namespace vg {

void ShowListView::onRun() {
    auto ui = ReaderManager::getInstance()->getNodeFromStudio("6_list.csb", ALIGN_RIGHT_CENTER,
                                                              SCALE_SMALL, 768, 1024);
    if (!ui) return;
    setUINode(ui);
    addChild(ui);
}

void ShowListView::onToolClick(ge::Touch*) {
    SoundManager::getInstance()->onPlayEffect("click_btn.mp3");
    onInitTool();
    onToolClickShake();
    auto cell = getClickNode();
    auto show = dynamic_cast<ShowStage*>(getParent());
    // Under a parent that is no ShowStage, a click does no more than sound and shake.
    if (!cell || !show) return;
    if (cell->getName() == "changjing") show->addBg(cell->getTag());
    if (cell->getName() == "sure") onSure();
}

void ShowListView::onSure() {
    auto show = dynamic_cast<ShowStage*>(getParent());
    auto vote = show ? show->getBarButton("pk") : nullptr;
    // The button's own visibility records whether it was revealed, so a later "sure" just hides
    // the list.
    if (vote && !vote->isVisible()) {
        vote->setVisible(true);
        EffectManager::getInstance()->addDressUpPar(vote);
    }
    setVisible(false);
}

}  // namespace vg
