/*
 * Shows a fresh screenshot in a popup and passes its button presses on to PrintScreenManager.
 * onRun starts the flash and the sound, loads the layout, then takes the picture and hangs it in
 * the layout's frame; without a layout it stops there and later touches hit nothing. The picture
 * belongs to the manager and is only borrowed. onEnter and onExit work as a pair: one adds the
 * touch listener, the other removes it.
 */
#include "game/dressup/PrintScreenView.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "game/dressup/PrintScreenManager.h"
#include "game/shell/EffectLayer.h"
#include "game/shell/EffectManager.h"
#include "game/shell/ReaderManager.h"
#include "game/shell/ScreenFit.h"
#include "game/shell/ScreenManager.h"
#include "game/shell/UiLayer.h"
#include "game/state/SoundManager.h"

namespace {
const char* const kButtons[] = {"close", "email", "photo"};
}

void PrintScreenView::onRun() {
    EffectManager::getInstance()->addPrintScreen();
    // The effect layer is hidden only after 0.2 s, which leaves the flash started above time to
    // show; onExit makes the layer visible again.
    runAction(ge::Sequence::create({ge::DelayTime::create(0.2f), ge::CallFunc::create([] {
                                        EffectLayer::getInstance()->setVisible(false);
                                    })}));
    SoundManager::getInstance()->onPlayEffect("printscreen/xiangji.mp3");
    ge::Size win = ge::Director::getInstance()->getVisibleSize();
    if (auto bg = ge::Sprite::create("printscreen/printscreen_alpha_bg.png")) {
        bg->setPosition(win.width * 0.5f, win.height * 0.5f);
        bg->setScale(ScreenFit::getScreenBigScale(680, 1024));
        addChild(bg);
    }
    auto ui = ReaderManager::getInstance()->getNodeFromStudio("printscreen/printscreen.csb",
                                                              ALIGN_CENTER, SCALE_FULL, 680, 1024);
    if (!ui) return;
    setUINode(ui);
    addChild(ui);
    addPicture();
    keepButtonShapes();
}

void PrintScreenView::addPicture() {
    ge::RenderTexture* picture = PrintScreenManager::getInstance()->printScreen();
    auto holder = getUINode()->findDescendant("png");
    auto core = getUINode()->findDescendant("core");
    if (!picture || !holder) return;
    // The manager hands out the same picture each time, so it may still hang in an earlier frame
    // and must leave that parent before addChild.
    if (picture->getParent()) picture->removeFromParentAndCleanup(false);
    ge::Size size = holder->getContentSize();
    picture->setPosition(size.width * 0.5f, size.height * 0.5f);
    holder->addChild(picture);
    if (!core) return;
    ge::Size win = ge::Director::getInstance()->getVisibleSize();
    ge::Size frame = core->getContentSize();
    // The picture is window-sized, so each axis scales by frame over window: a 500 wide frame at
    // scale 0.8 in an 800 wide window gives 0.5.
    picture->setScale(frame.width * core->getScaleX() / win.width,
                      frame.height * core->getScaleY() / win.height);
}

void PrintScreenView::keepButtonShapes() {
    float sx = getUINode()->getScaleX(), sy = getUINode()->getScaleY();
    for (const char* name : kButtons) {
        auto button = getUINode()->findDescendant(name);
        if (!button) continue;
        // Evens out the layout's stretch by shrinking the larger axis: with sx 1.2 and sy 1.5 the
        // button gets scaleY 0.8, so both end at 1.2.
        if (sx <= sy)
            button->setScaleY(sx / sy);
        else
            button->setScaleX(sy / sx);
    }
}

void PrintScreenView::onEnter() {
    listener_ = makeTouchListener();
    ge::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        listener_, kTouchPriority);
    ge::Node::onEnter();  // NOLINT(bugprone-parent-virtual-call): skipped on purpose
}

void PrintScreenView::onExit() {
    EffectLayer::getInstance()->setVisible(true);
    if (listener_) {
        ge::Director::getInstance()->getEventDispatcher()->removeEventListener(listener_);
        listener_ = nullptr;
    }
    ge::Node::onExit();  // NOLINT(bugprone-parent-virtual-call): skipped on purpose
}

bool PrintScreenView::onTouchBegan(ge::Touch* touch, ge::Event*) {
    setClickNode(nullptr);
    if (!getUINode()) return true;
    for (const char* name : kButtons) {
        auto button = getUINode()->findDescendant(name);
        if (getIsClickNode(button, touch->getLocation())) {
            setClickNode(button);
            break;
        }
    }
    // The touch is claimed even when no button was hit, so its end is reported here too; the click
    // node is then null and nothing happens.
    return true;
}

void PrintScreenView::onTouchEnded(ge::Touch*, ge::Event*) {
    auto button = getClickNode();
    if (!button) return;
    auto manager = PrintScreenManager::getInstance();
    if (button->getName() == "email") manager->sendEmailPrintScreen();
    if (button->getName() == "photo") manager->savePrintScreen();
    if (button->getName() == "close") UiLayer::getInstance()->removeHideBannerUI(this);
}
