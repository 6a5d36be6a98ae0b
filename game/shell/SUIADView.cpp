#include "game/shell/SUIADView.h"

#include "engine/Director.h"
#include "game/shell/SUIManager.h"

namespace vg {

void SUIADView::onEnter() {
    ge::EventDispatcher* events = ge::Director::getInstance()->getEventDispatcher();
    if (suiListener_) events->removeEventListener(suiListener_);
    suiListener_ = makeTouchListener();
    SUIManager* popups = SUIManager::getInstance();
    events->addEventListenerWithFixedPriority(suiListener_, -1002 - popups->getSUIView_index());
    popups->setSUIView_index(popups->getSUIView_index() + 1);
    // The base view's own listener and tick are not wanted: this listener replaces them.
    ge::Node::onEnter();  // NOLINT(bugprone-parent-virtual-call): skipped on purpose
}

void SUIADView::onExit() {
    if (suiListener_) {
        ge::Director::getInstance()->getEventDispatcher()->removeEventListener(suiListener_);
        suiListener_ = nullptr;
    }
    ge::Node::onExit();  // NOLINT(bugprone-parent-virtual-call): skipped on purpose
}

}  // namespace vg
