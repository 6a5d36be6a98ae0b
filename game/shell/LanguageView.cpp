/*
 * Shows a popup of language buttons and rebuilds the title screen in the chosen language. A touch
 * is settled in two steps: onTouchBegan stores the button under the finger, and onTouchEnded acts
 * on its name. Buttons are recognised by the node name "language" and carry the language number as
 * tag.
 */
#include "game/shell/LanguageView.h"

#include "game/shell/EffectLayer.h"
#include "game/shell/LanguageManager.h"
#include "game/shell/ReaderManager.h"
#include "game/shell/ScreenManager.h"
#include "game/state/SoundManager.h"

namespace vg {

namespace {

// A child is listed before its own children, and the search goes on below a match. The start node
// itself is not tested and must not be null.
void collectNamed(ge::Node* node, const std::string& name, std::vector<ge::Node*>& found) {
    for (ge::Node* child : node->getChildren()) {
        if (child->getName() == name) found.push_back(child);
        collectNamed(child, name, found);
    }
}

}  // namespace

void LanguageView::onRun() {
    addGrayLayer();
    ge::Node* ui = ReaderManager::getNodeFromStudio("language/language.csb", ALIGN_CENTER,
                                                    SCALE_SMALL, 680, 1024);
    setUINode(ui);
    addChild(ui);
}

void LanguageView::onEnter() {
    EffectLayer::getInstance()->setVisible(false);
    SUIView::onEnter();
}

void LanguageView::onExit() {
    // The effect layer outlives this popup, so without this it would stay hidden on the screens
    // that follow.
    EffectLayer::getInstance()->setVisible(true);
    SUIView::onExit();
}

std::vector<ge::Node*> LanguageView::languageButtons() {
    std::vector<ge::Node*> found;
    if (getUINode()) collectNamed(getUINode(), "language", found);
    return found;
}

bool LanguageView::onTouchBegan(ge::Touch* touch, ge::Event*) {
    setClickNode(nullptr);
    const ge::Vec2 point = touch->getLocation();
    ge::Node* close = getUINode() ? getUINode()->findDescendant("close") : nullptr;
    if (getIsClickNode(close, point)) {
        setClickNode(close);
        return true;
    }
    for (ge::Node* button : languageButtons()) {
        if (getIsClickNode(button, point)) {
            setClickNode(button);
            break;
        }
    }
    return true;  // nothing under the popup gets the touch
}

void LanguageView::onTouchEnded(ge::Touch*, ge::Event*) {
    ge::Node* click = getClickNode();
    if (!click) return;
    // Returns at once, because removal may destroy this popup.
    if (click->getName() == "close") return removeFromParent();
    if (click->getName() != "language") return;
    SoundManager::getInstance()->onPlayEffect("doudou.mp3");
    // Comes before the scene change so that the new title screen finds the new texts. The tag goes
    // in unchecked, and a tag of 0 would mean the device language.
    LanguageManager::getInstance()->setCurrentLanguage(click->getTag());
    ScreenManager::getInstance()->changeScene(SCENE_HOME, true);
    LanguageManager::getInstance()->setIsXiuGai(true);
}

}  // namespace vg
