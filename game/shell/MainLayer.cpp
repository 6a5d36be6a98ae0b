/*
 * Holds the current screen view through the run and opens an exit popup on the back key. uiNode_
 * is a plain pointer that keeps nothing alive, so both removal overrides clear it before the
 * engine drops the child. The key listener exists only between onEnter and onExit, and the popup
 * comes from a hook and hangs on the running scene, not on this layer.
 */
#include "game/shell/MainLayer.h"

#include "engine/Director.h"
#include "engine/RunState.h"
#include "engine/Scene.h"
#include "game/shell/ShellHooks.h"

namespace vg {

MainLayer* MainLayer::getInstance() {
    // The run holds the layer, so it outlives screen switches and goes with the run.
    auto make = [] {
        MainLayer* layer = MainLayer::create();
        layer->retain();
        return layer;
    };
    return ge::RunState::current().get<MainLayer>(make, [](MainLayer* layer) { layer->release(); });
}

void MainLayer::addUINode(ge::Node* view) {
    if (!view) return;
    addChild(view);
    setUINode(view);
}

void MainLayer::removeChild(ge::Node* child, bool cleanup) {
    if (child == uiNode_) uiNode_ = nullptr;  // never leave a pointer to a removed screen
    ge::Layer::removeChild(child, cleanup);
}

void MainLayer::removeAllChildrenWithCleanup(bool cleanup) {
    uiNode_ = nullptr;
    ge::Layer::removeAllChildrenWithCleanup(cleanup);
}

void MainLayer::onEnter() {
    ge::Layer::onEnter();
    ge::EventDispatcher* events = ge::Director::getInstance()->getEventDispatcher();
    // A listener left from an earlier enter would make one key press answer twice.
    if (keyListener_) events->removeEventListener(keyListener_);
    keyListener_ = ge::EventListenerKeyboard::create();
    keyListener_->onKeyReleased = [this](ge::KeyCode key, ge::Event* event) {
        onKeyReleased(key, event);
    };
    events->addEventListenerWithSceneGraphPriority(keyListener_, this);
}

void MainLayer::onExit() {
    if (keyListener_) {
        ge::Director::getInstance()->getEventDispatcher()->removeEventListener(keyListener_);
        // Nulled so that the next onEnter does not try to remove a listener that is already gone.
        keyListener_ = nullptr;
    }
    ge::Layer::onExit();
}

void MainLayer::onKeyReleased(ge::KeyCode key, ge::Event* event) {
    if (key != ge::KeyCode::BACK) return;
    ge::Scene* scene = ge::Director::getInstance()->getRunningScene();
    // The popup's name is the only record that it is open, so a second press finds it and does
    // nothing.
    if (!scene || scene->getChildByName("tuichu")) return;
    const auto& makePopup = ShellHooks::get().makeExitPopup;
    ge::Node* exitPopup = makePopup ? makePopup() : nullptr;
    // With no hook set, or a hook that gives null, the back key has no effect.
    if (!exitPopup) return;
    exitPopup->setName("tuichu");
    scene->addChild(exitPopup);
}

}  // namespace vg
