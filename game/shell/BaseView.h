#pragma once
// The base of every screen view and popup: content built in onRun() at creation, one
// swallowing touch listener while on stage, a 0.05 s tick for throttled sounds, hit tests,
// the grey backdrop and the popup open/close animations.
#include <functional>
#include <string>

#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "engine/Touch.h"
#include "game/shell/ScreenFit.h"

namespace vg {

/// Popup animation style of addSUINode / removeSUINode.
using ADD_UI_TYPE = int;
enum : int { ADD_UI_NONE = 0, ADD_UI_SCALE = 1, ADD_UI_CHILDREN = 2 };

class BaseView : public ge::Node {
  public:
    GE_CREATE(BaseView)
    /// Runs onRun() and answers true, so the content exists before the view is added.
    bool init() override;
    /// Starts the touch listener (scene-graph priority) and the 0.05 s tick.
    void onEnter() override;
    void onExit() override;

    virtual void updateEffect(float dt);
    virtual void onRun();
    virtual bool onTouchBegan(ge::Touch* touch, ge::Event* event);
    virtual void onTouchMoved(ge::Touch* touch, ge::Event* event);
    virtual void onTouchEnded(ge::Touch* touch, ge::Event* event);
    /// Default: the same as an ended touch.
    virtual void onTouchCancelled(ge::Touch* touch, ge::Event* event);

    virtual ge::Node* getClickNode() { return clickNode_; }
    virtual void setClickNode(ge::Node* node) { clickNode_ = node; }
    virtual ge::Node* getUINode() { return uiNode_; }
    virtual void setUINode(ge::Node* node) { uiNode_ = node; }
    virtual ge::Node* getUIBgNode() { return uiBgNode_; }
    virtual void setUIBgNode(ge::Node* node) { uiBgNode_ = node; }
    virtual ge::Node* getCallbackNode() { return callbackNode_; }
    virtual void setCallbackNode(ge::Node* node) { callbackNode_ = node; }
    virtual bool getIsClose() { return isClose_; }
    virtual void setIsClose(bool close) { isClose_ = close; }

    /// Plays a sound effect at most once per 0.5 s (ten ticks) for this view.
    void onPlayEffect(const std::string& name);
    /// The first sibling named "yingzi" with the node's tag, or null.
    ge::Node* getYingZi(ge::Node* node);
    /// Adds "common/hui.png" stretched over the window as "grayLayer", fading in over 0.5 s.
    void addGrayLayer();
    /// Loads a screen's background layout covering the window (centred, SCALE_BIG on the
    /// 768 x 1024 design), adds it and makes it the UI background node.
    ge::Node* addBgLayout(const std::string& file);
    /// Loads a screen's main layout fitted inside the window (SCALE_SMALL on 768 x 1024,
    /// placed by `align`), adds it and makes it the UI node.
    ge::Node* addUILayout(const std::string& file, ALIGNTYPE align = ALIGN_CENTER);
    /// Point hit test; `point` is a world location. False for null, hidden or transparent
    /// nodes and for nodes inside a hidden group.
    bool getIsClickNode(ge::Node* node, const ge::Vec2& point);
    /// Square hit test: a square of side `size` centred on the point touches the node.
    bool getIsClickNodeRect(ge::Node* node, const ge::Vec2& point, float size);
    /// Adds `view` (a BaseView) as a child and plays its opening animation.
    void addSUINode(ge::Node* view, ADD_UI_TYPE type);
    /// Plays the closing animation of `view`, then runs `callback` (may be empty) and removes
    /// the view. A second request on a closing view is ignored.
    void removeSUINode(ge::Node* view, ADD_UI_TYPE type, const std::function<void()>& callback);

    BaseView() = default;

  protected:
    ~BaseView() override;
    /// A swallowing listener bound to the four touch operations (not registered yet).
    ge::EventListenerTouchOneByOne* makeTouchListener();

  private:
    void popInChildren(ge::Node* ui);
    void shrinkChildren(BaseView* view, ge::Node* ui, const std::function<void()>& callback);

    int effectTick_ = 0;
    ge::Node* clickNode_ = nullptr;
    ge::Node* uiNode_ = nullptr;
    ge::Node* uiBgNode_ = nullptr;
    ge::Node* callbackNode_ = nullptr;
    bool isClose_ = false;
    ge::EventListenerTouchOneByOne* baseListener_ = nullptr;
};

}  // namespace vg
