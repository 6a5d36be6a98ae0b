/*
 * Loads the progress view whose layout the subclass names and resets it to empty, ready for
 * DressUp to fill.
 */
#include "game/dressup/DressUpJinDuView.h"

#include "engine/ProgressBar.h"
#include "engine/Sprite.h"
#include "game/shell/ReaderManager.h"

namespace vg {

void DressUpJinDuView::onRun() {
    auto ui = ReaderManager::getInstance()->getActionNodeFromStudio(
        getLayoutFile(), ALIGN_RIGHT_CENTER, SCALE_SMALL, true, 768, 1024);
    if (!ui) return;
    setUINode(ui);
    addChild(ui);
    auto bar = ui->getChildByName("jindutiao");
    if (!bar) return;
    for (ge::Node* child : bar->getChildren()) {
        // The bar also holds children that are not dots, such as "pro"; the cast and the name test
        // leave those alone.
        auto dot = dynamic_cast<ge::Sprite*>(child);
        if (dot && dot->getName() == "dian")
            dot->setTexture("ss_5nanzhuangban/ss_jindutiao/huixing.png");
    }
    if (auto pro = dynamic_cast<ge::ProgressBar*>(bar->getChildByName("pro"))) pro->setPercent(0);
}

}  // namespace vg
