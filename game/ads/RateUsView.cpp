/*
 * Loads the button from a layout, gives it the picture for the current language and acts on a tap.
 * The touch's start decides: onTouchBegan stores the button as the click node, and onTouchEnded
 * reads it back.
 */
#include "game/ads/RateUsView.h"

#include "engine/Sprite.h"
#include "game/platform/SDKManager.h"
#include "game/service/LumoRateUsManager.h"
#include "game/shell/LanguageManager.h"
#include "game/shell/ReaderManager.h"

namespace vg {

void RateUsView::onRun() {
    ge::Node* ui = ReaderManager::getActionNodeFromStudio("rateus/rateus.csb", ALIGN_RIGHT_BOTTOM,
                                                          SCALE_SMALL, true, 680, 1024);
    // Set before button() is called, which searches inside the UI node.
    setUINode(ui);
    addChild(ui);
    auto* common = dynamic_cast<ge::Sprite*>(button());
    if (!common) return;
    const int language = LanguageManager::getInstance()->getCurrentLanguage();
    // In any other language the button keeps the picture from the layout.
    if (language == LANGUAGE_ZHONGWEN) common->setTexture("rateus/pingjia_zhongwen.png");
    if (language == LANGUAGE_YINGYU) common->setTexture("rateus/pingjia_yingwen.png");
}

bool RateUsView::onTouchBegan(ge::Touch* touch, ge::Event*) {
    ge::Node* common = button();
    // A miss stores null, which also clears the hit of an earlier touch.
    setClickNode(getIsClickNode(common, touch->getLocation()) ? common : nullptr);
    return getClickNode() != nullptr;
}

void RateUsView::onTouchEnded(ge::Touch*, ge::Event*) {
    // Where the finger lifts does not matter.
    ge::Node* click = getClickNode();
    if (!click || click->getName() != "common") return;
    SDKManager::onCommon();
    LumoRateUsManager::getInstance()->onClickRateUsHttp();
}

}  // namespace vg
