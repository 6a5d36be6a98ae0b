#pragma once
// The bottom layer: holds the current screen view and answers the back key.
#include "engine/EventDispatcher.h"
#include "engine/Layer.h"

namespace vg {

class MainLayer : public ge::Layer {
  public:
    static MainLayer* getInstance();
    /// Adds `view` and makes it the UI node; null is ignored.
    void addUINode(ge::Node* view);
    virtual ge::Node* getUINode() { return uiNode_; }
    virtual void setUINode(ge::Node* node) { uiNode_ = node; }
    /// The back key (code 6) opens the exit popup "tuichu" once.
    void onKeyReleased(ge::KeyCode key, ge::Event* event);
    void onEnter() override;
    void onExit() override;
    void removeChild(ge::Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    GE_CREATE(MainLayer)
    MainLayer() = default;

  private:
    ge::Node* uiNode_ = nullptr;
    ge::EventListenerKeyboard* keyListener_ = nullptr;
};

}  // namespace vg
