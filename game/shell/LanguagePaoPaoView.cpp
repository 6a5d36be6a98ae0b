/*
 * Shows the flag of the current language in a bubble and opens the language picker when that
 * bubble is tapped. The flags are children of one layout node and carry their language number as
 * tag, which is all that links them to LanguageManager.
 */
#include "game/shell/LanguagePaoPaoView.h"

#include "game/shell/LanguageManager.h"
#include "game/shell/LanguageView.h"
#include "game/shell/ReaderManager.h"
#include "game/shell/UiLayer.h"
#include "game/state/SoundManager.h"

namespace vg {

void LanguagePaoPaoView::onRun() {
    ge::Node* ui = ReaderManager::getNodeFromStudio("language/language_paopao.csb",
                                                    ALIGN_RIGHT_BOTTOM, SCALE_SMALL, 680, 1024);
    setUINode(ui);
    addChild(ui);
    ge::Node* paopao = flags();
    if (!paopao) return;
    const int current = LanguageManager::getInstance()->getCurrentLanguage();
    // With language 2 current, the flag tagged 2 stays visible and the others are hidden.
    for (ge::Node* flag : paopao->getChildren()) flag->setVisible(flag->getTag() == current);
}

bool LanguagePaoPaoView::onTouchBegan(ge::Touch* touch, ge::Event*) {
    // Forgets the flag of an earlier touch, so onTouchEnded cannot act on an old one.
    setClickNode(nullptr);
    ge::Node* paopao = flags();
    if (!paopao) return false;
    for (ge::Node* flag : paopao->getChildren()) {
        if (getIsClickNode(flag, touch->getLocation())) {
            setClickNode(flag);
            return true;
        }
    }
    return false;
}

void LanguagePaoPaoView::onTouchEnded(ge::Touch* touch, ge::Event*) {
    ge::Node* click = getClickNode();
    // The finger must also lift on the flag it pressed; sliding off cancels the tap.
    if (!click || !getIsClickNode(click, touch->getLocation())) return;
    SoundManager::getInstance()->onPlayEffect("doudou.mp3");
    if (LanguageView* picker = LanguageView::create()) UiLayer::getInstance()->addChild(picker);
}

}  // namespace vg
