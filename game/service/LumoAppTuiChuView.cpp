/*
 * Puts up the popup that offers other apps before the player leaves the game. onRun builds it over
 * a gray layer, swaps pictures for languages other than zh-CN, fills the icon slots and starts the
 * entry movement. Touches are noted at the press and carried out at the release, by node name:
 * leave the popup, open the full list, end the program, or open one app.
 */
#include "game/service/LumoAppTuiChuView.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "game/service/LumoAppManager.h"
#include "game/service/LumoAppView.h"
#include "game/shell/EffectManager.h"
#include "game/shell/ReaderManager.h"
#include "game/state/SoundManager.h"

namespace vg {

namespace {

void setPicture(ge::Node* node, const char* file) {
    if (auto* sprite = dynamic_cast<ge::Sprite*>(node)) sprite->setTexture(file);
}

}  // namespace

void LumoAppTuiChuView::onEnter() {
    hideBannerForPopup();
    LumoAppBaseView::onEnter();
}

// Reverse of onEnter: the banner is restored only after the base class has done its own exit.
void LumoAppTuiChuView::onExit() {
    LumoAppBaseView::onExit();
    restoreBannerAfterPopup();
}

void LumoAppTuiChuView::onRun() {
    addGrayLayer();
    ge::Node* ui = ReaderManager::getNodeFromStudio("lumoad/lumoad_shuping/lumoad_tuichu.csb",
                                                    ALIGN_CENTER, SCALE_SMALL, 680, 1024);
    setUINode(ui);
    if (LumoAppManager::getInstance()->getCountry() != "zh-CN") useOtherLanguagePictures();
    addChild(ui);
    addApp(frameChild("app"), true, 0);
    addComeAction();
}

// The name "tuichu" is used twice: for the frame under the root, and for the button inside it,
// which frameChild("tuichu") returns.
ge::Node* LumoAppTuiChuView::frameChild(const char* name) const {
    ge::Node* ui = const_cast<LumoAppTuiChuView*>(this)->getUINode();
    ge::Node* frame = ui ? ui->getChildByName("tuichu") : nullptr;
    return frame ? frame->getChildByName(name) : nullptr;
}

void LumoAppTuiChuView::useOtherLanguagePictures() {
    setPicture(getUINode()->getChildByName("tuichu"), "lumoad/lumoad_shuping/tuichu/kuang2.png");
    setPicture(frameChild("tuichu"), "lumoad/lumoad_shuping/tuichu/tuichu1.png");
    setPicture(frameChild("gengguo"), "lumoad/lumoad_shuping/tuichu/tuijian1.png");
}

bool LumoAppTuiChuView::onTouchBegan(ge::Touch* touch, ge::Event*) {
    setClickNode(nullptr);
    // The touch is claimed even when nothing is hit or the popup is not settled; the null click
    // node then makes the release do nothing.
    if (!isSettled()) return true;
    const ge::Vec2 point = touch->getLocation();
    for (const char* name : {"tuichu", "gengguo", "close"}) {
        ge::Node* button = frameChild(name);
        if (getIsClickNode(button, point)) {
            setClickNode(button);
            return true;
        }
    }
    setClickNode(getClickSlot(frameChild("app"), point));
    return true;
}

void LumoAppTuiChuView::onTouchEnded(ge::Touch*, ge::Event*) {
    ge::Node* click = getClickNode();
    if (!click) return;
    SoundManager::getInstance()->playClickToolDouDou();
    const std::string& name = click->getName();
    if (name == "close") {
        EffectManager::playToFlatToInit(click, 1.f, 1.f);
        addExitAction();
    } else if (name == "gengguo") {
        ge::Scene* scene = ge::Director::getInstance()->getRunningScene();
        LumoAppView* list = LumoAppView::create();
        // Added to the scene, not as a child of this popup, which stays open.
        if (scene && list) scene->addChild(list);
    } else if (name == "tuichu") {
        ge::Director::getInstance()->end();
    } else if (click->getParent() && click->getParent()->getName() == "app") {
        LumoAppManager::getInstance()->clickApp(click->getTag());
    }
}

}  // namespace vg
