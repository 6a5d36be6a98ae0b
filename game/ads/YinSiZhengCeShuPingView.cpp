/*
 * Puts language-tagged pictures at the bottom centre, shows the one for the current language and
 * passes a completed tap on to SDKManager. onRun has to store the layout with setUINode before it
 * calls addAction, because links() finds the pictures through that node. The click node carries
 * the pressed picture from onTouchBegan to onTouchEnded.
 */
#include "game/ads/YinSiZhengCeShuPingView.h"

#include "engine/TouchArea.h"
#include "game/platform/SDKManager.h"
#include "game/shell/LanguageManager.h"
#include "game/shell/ReaderManager.h"
#include "game/state/SoundManager.h"

namespace vg {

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
    // A picture's tag is its language number, so a language without a matching tag leaves all the
    // pictures hidden.
    for (ge::Node* picture : pictures->getChildren())
        picture->setVisible(picture->getTag() == language);
}

bool YinSiZhengCeShuPingView::contains(ge::Node* node, const ge::Vec2& world) {
    // The link's words are shorter than a fingertip: the touch area is grown, not the words.
    return node && node->getParent() && ge::isInTouchArea(*node, world);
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
    // Lifting the finger outside the pressed picture's touch area cancels the tap.
    if (!click || !contains(click, touch->getLocation())) return;
    SoundManager::getInstance()->onPlayEffect("doudou.mp3");
    SDKManager::onYinSiZhengCe();
}

}  // namespace vg
