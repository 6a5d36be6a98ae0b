/*
 * Loads the privacy-link layout, shows the picture that belongs to the current language and passes
 * a tap on to SDKManager. A tap counts only when it begins and ends on the same picture, which the
 * click node carries between the two touch methods.
 */
#include "game/ads/YinSiZhengCeShuPingView.h"

#include "game/platform/SDKManager.h"
#include "game/shell/LanguageManager.h"
#include "game/shell/ReaderManager.h"
#include "game/state/SoundManager.h"

void YinSiZhengCeShuPingView::onRun() {
    ge::Node* ui = ReaderManager::getNodeFromStudio("yinsizhengce/yinsizhengce_shuping.csb",
                                                    ALIGN_BOTTOM_CENTER, SCALE_SMALL, 680, 1024);
    setUINode(ui);
    addChild(ui);
    addAction();
}

void YinSiZhengCeShuPingView::addAction() {
    ge::Node* pictures = links();
    if (!pictures) return;
    const int language = LanguageManager::getInstance()->getCurrentLanguage();
    // The tag of a picture is its language number; if none matches, all the pictures stay hidden.
    for (ge::Node* picture : pictures->getChildren())
        picture->setVisible(picture->getTag() == language);
}

bool YinSiZhengCeShuPingView::contains(ge::Node* node, const ge::Vec2& world) {
    if (!node || !node->getParent()) return false;
    // The bounding box is in the parent's coordinates, so the touch point has to be converted to
    // the parent's space, not the node's own.
    return node->getBoundingBox().containsPoint(node->getParent()->convertToNodeSpace(world));
}

bool YinSiZhengCeShuPingView::onTouchBegan(ge::Touch* touch, ge::Event*) {
    setClickNode(nullptr);
    ge::Node* pictures = links();
    if (!pictures) return false;
    for (ge::Node* picture : pictures->getChildren()) {
        if (contains(picture, touch->getLocation())) {
            setClickNode(picture);
            return true;
        }
    }
    return false;
}

void YinSiZhengCeShuPingView::onTouchEnded(ge::Touch* touch, ge::Event*) {
    ge::Node* click = getClickNode();
    if (!click || !contains(click, touch->getLocation())) return;
    SoundManager::getInstance()->onPlayEffect("doudou.mp3");
    SDKManager::onYinSiZhengCe();
}
