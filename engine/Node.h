#pragma once
// The scene-graph node: geometry, tint, identity, children, enter/exit, space conversion,
// actions and schedules. Children are retained by their parent.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace ge {

class Action;
class Renderer;
class Scene;

/// What a parent hands down while drawing: its world transform and displayed tint.
struct DrawContext {
    Affine transform;       ///< node-to-world (or node-to-target) of the parent
    uint8_t opacity = 255;  ///< the parent's displayed opacity, when it cascades
    Color3B color;          ///< the parent's displayed colour, when it cascades
};

class Node : public Ref {
  public:
    GE_CREATE(Node)
    virtual bool init() { return true; }

    // Geometry. Position is the anchor point's place in the parent, in points.
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    /// Normalised anchor, (0, 0) bottom-left .. (1, 1) top-right.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setScale(float scale);
    void setScale(float sx, float sy);
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    /// The X scale (equal to Y for uniformly scaled nodes).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    /// Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // Look.
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    /// Opacity after cascading from ancestors (as last drawn or updated).
    uint8_t getDisplayedOpacity() const;
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    Color3B getDisplayedColor() const;
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // Identity.
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    /// Picture file shown by this node, empty for plain nodes (used by scene dumps).
    virtual std::string getPictureFile() const { return {}; }
    /// Short type word for dumps: "node", "sprite", "label", ...
    virtual const char* getTypeName() const { return "node"; }

    // Tree. Equal z-orders keep their order of arrival.
    virtual void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    /// First direct child with the name / tag, or null.
    Node* getChildByName(const std::string& name) const;
    Node* getChildByTag(int tag) const;
    /// First descendant with the name, depth first in child order, or null.
    Node* findDescendant(const std::string& name) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    /// Removes this node from its parent, stopping its actions and schedules.
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    /// The scene this node is attached to, or null.
    Scene* getScene() const;
    /// This node as a scene, null unless it is one.
    virtual Scene* asScene() { return nullptr; }

    // Stage hooks: run when the subtree joins / leaves the running scene.
    virtual void onEnter();
    virtual void onExit();
    /// Stops actions and schedules of this subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // Spaces.
    Affine getNodeToParentTransform() const;
    Affine getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    Affine getNodeToWorldTransform() const;
    Affine getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    /// World point to this node's space (origin at its bottom-left corner).
    Vec2 convertToNodeSpace(const Vec2& world) const;
    Vec2 convertToWorldSpace(const Vec2& local) const;
    /// As above but relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& world) const;
    Vec2 convertToWorldSpaceAR(const Vec2& local) const;
    /// The content rectangle in the parent's space, scale and rotation included.
    Rect getBoundingBox() const;

    // Actions (run by the director's action manager).
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Schedules (run by the director's scheduler; paused with the node).
    /// Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}
    /// Calls fn every `interval` seconds (0 = every frame), `repeat` extra times after the
    /// first (REPEAT_FOREVER for ever), first after `delay`. One schedule per key.
    void schedule(const std::function<void(float)>& fn, float interval, unsigned repeat,
                  float delay, const std::string& key);
    void schedule(const std::function<void(float)>& fn, float interval, const std::string& key);
    void scheduleOnce(const std::function<void(float)>& fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    static constexpr unsigned REPEAT_FOREVER = 0xffffffffu;

    /// Pauses / resumes this node's actions, schedules and touch listeners.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // Fitting to the window.
    using WindowFit = std::function<void(Node*)>;
    /// How this node places itself in the window (its size, place and scale worked out from
    /// the window's size and safe area). Runs at once, again whenever the window changes
    /// while the node is on stage, and on joining the stage after a change it missed. A
    /// fit must set everything it derives from the window, so that a re-fit lands where a
    /// fresh build in that window would. Null removes it.
    void setWindowFit(WindowFit fit);
    bool hasWindowFit() const { return windowFit_ != nullptr; }
    /// Runs the fit now (nothing without one).
    void applyWindowFit();
    /// Runs every fit of this subtree whose window is out of date, children before their
    /// parent (a parent may rely on its children's new geometry).
    void refitTreeToWindow();

    // Drawing.
    /// Draws this subtree into the current target: children with negative z first, then
    /// this node, then the others. Invisible nodes are skipped with their subtree.
    virtual void visit(Renderer& renderer, const DrawContext& parent);
    /// Draws the subtree as if its parent's transform were the identity (render textures).
    void visit();
    /// Draws this node alone. `self` holds its own world transform and displayed tint.
    virtual void draw(Renderer& /*renderer*/, const DrawContext& /*self*/) {}

    // Use create(); constructors are public only for the create pattern.
    Node();

  protected:
    ~Node() override;
    /// Sorts children by z (stable) before they are drawn or dispatched.
    void sortChildren();
    void setParent(Node* parent) { parent_ = parent; }
    /// The tint a child should inherit from this node.
    DrawContext contextForChildren(const DrawContext& self) const;

  private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, size_t index, bool cleanup);
    void markTransformDirty() { transformDirty_ = true; }
    bool isPausedForUpdates() const { return paused_ || !running_; }

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1.f, scaleY_ = 1.f;
    float rotation_ = 0.f;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    mutable uint8_t displayedOpacity_ = 255;
    Color3B color_;
    mutable Color3B displayedColor_;
    mutable Affine transform_;
    mutable bool transformDirty_ = true;
    bool cascadeOpacity_ = true;
    bool cascadeColor_ = false;
    std::string name_;
    int tag_ = -1;
    int localZOrder_ = 0;
    unsigned arrival_ = 0;
    bool childrenDirty_ = false;
    bool running_ = false;
    bool paused_ = false;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    std::shared_ptr<WindowFit> windowFit_;
    unsigned fittedGeneration_ = 0;
    friend class Scene;
};

}  // namespace ge
