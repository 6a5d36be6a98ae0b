/*
 * Shows a more-games button with its rolling pictures and no icon panel. onRun loads the layout,
 * starts the picture loop and sets the button's picture for the language; a tap on the button
 * opens the full app list.
 */
#include "game/service/LumoAppZhuAnNiuView.h"

#include "engine/Sprite.h"
#include "game/service/LumoAppManager.h"
#include "game/shell/ReaderManager.h"
#include "game/state/SoundManager.h"

namespace vg {

void LumoAppZhuAnNiuView::onRun() {
    ge::Node* ui = ReaderManager::getNodeFromStudio("lumoad/lumoad_shuping/lumoad_app_zhuanniu.csb",
                                                    ALIGN_NONE, SCALE_SMALL, 680, 1024);
    setUINode(ui);
    addChild(ui);
    addGunDongAction();
    changeLanguage();
}

void LumoAppZhuAnNiuView::changeLanguage() {
    auto* button = dynamic_cast<ge::Sprite*>(uiChild("app_btn"));
    if (!button) return;
    // Both cases set a picture, so a later call can switch the button either way after a language
    // change.
    const bool chinese = LumoAppManager::getInstance()->getCountry() == "zh-CN";
    button->setTexture(chinese ? "lumoad/lumoad_shuping/app_home1_z.png"
                               : "lumoad/lumoad_shuping/app_home1.png");
}

bool LumoAppZhuAnNiuView::onTouchBegan(ge::Touch* touch, ge::Event*) {
    ge::Node* button = uiChild("app_btn");
    // A miss clears the click node, and the touch is then not claimed.
    setClickNode(getIsClickNode(button, touch->getLocation()) ? button : nullptr);
    return getClickNode() != nullptr;
}

void LumoAppZhuAnNiuView::onTouchEnded(ge::Touch*, ge::Event*) {
    ge::Node* click = getClickNode();
    if (!click) return;
    SoundManager::getInstance()->playClickToolDouDou();
    if (click->getName() == "app_btn") openMoreGames();
}

}  // namespace vg
