/*
 * Implements the scene graph: a parent retains its children and keeps them sorted by z, then
 * arrival, so drawing is a plain walk of the list. Geometry setters mark the cached local
 * transform dirty; world transforms are worked out through the parents. Entering the stage resumes
 * a node's schedules and actions, leaving pauses them, and cleanup removes them. The run's
 * scheduler and action manager hold these per node, so the destructor clears them too. Window fits
 * run again when the run's window generation differs from the one last fitted.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/RunServices.h"
#include "engine/Scheduler.h"
#include "engine/TargetListeners.h"

namespace ge {

namespace {

const char* const kUpdateKey = "__update";
unsigned nextArrival = 0;

// Multiplies two 0..255 fractions, rounding to nearest. 255 is neutral: mul8(200, 255) = (51000 +
// 127) / 255 = 200, while mul8(128, 128) = 16511 / 255 = 64.
uint8_t mul8(uint8_t a, uint8_t b) {
    return uint8_t((unsigned(a) * b + 127) / 255);
}

Color3B mulColor(const Color3B& a, const Color3B& b) {
    return Color3B(mul8(a.r, b.r), mul8(a.g, b.g), mul8(a.b, b.b));
}

// What a node needs comes from its run, not from the frame driver.
RunServices& run() {
    return RunServices::current();
}
Scheduler* scheduler() {
    return run().getScheduler();
}
ActionManager* actions() {
    return run().getActionManager();
}
/// A run without touch dispatch holds no listener of any node.
void forgetListeners(Node* node) {
    if (TargetListeners* listeners = run().getTargetListeners())
        listeners->removeEventListenersForTarget(node);
}

/// Runs fn on a snapshot of the children, each kept alive for the call.
template <class Fn>
void forEachChildSafely(const std::vector<Node*>& children, Fn fn) {
    // A callback may add or remove children, which would invalidate iterators into children_. All
    // are retained before the first call, so a callback may remove a later sibling without freeing
    // it.
    std::vector<Node*> snapshot(children);
    for (Node* child : snapshot) child->retain();
    for (Node* child : snapshot) fn(child);
    for (Node* child : snapshot) child->release();
}

}  // namespace

Node::Node() = default;

Node::~Node() {
    // Someone else may still hold a child, so its parent link is cleared; otherwise it would point
    // to freed memory.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    // Scheduled functions may capture this node, as scheduleUpdate's does, so none may outlive it.
    scheduler()->unscheduleAllForTarget(this);
    actions()->removeAllActionsFromTarget(this);
    forgetListeners(this);
}

// ---- geometry -------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    position_ = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchor_ = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    return Vec2(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    markTransformDirty();
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float sx, float sy) {
    setScaleX(sx);
    setScaleY(sy);
}

void Node::setScaleX(float sx) {
    scaleX_ = sx;
    markTransformDirty();
}

void Node::setScaleY(float sy) {
    scaleY_ = sy;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

// ---- look -----------------------------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
}

// Walks up only as long as each parent cascades. A node at 128 under a root at 128 shows 64; with
// cascading off in the root it shows 128.
uint8_t Node::getDisplayedOpacity() const {
    bool inherits = parent_ && parent_->cascadeOpacity_;
    displayedOpacity_ = inherits ? mul8(opacity_, parent_->getDisplayedOpacity()) : opacity_;
    return displayedOpacity_;
}

void Node::setColor(const Color3B& color) {
    color_ = color;
}

Color3B Node::getDisplayedColor() const {
    bool inherits = parent_ && parent_->cascadeColor_;
    displayedColor_ = inherits ? mulColor(color_, parent_->getDisplayedColor()) : color_;
    return displayedColor_;
}

// ---- tree -----------------------------------------------------------------------------

void Node::addChild(Node* child) {
    if (!child || child == this) return;
    if (child->parent_) {
        logWarning("addChild: node '" + child->name_ + "' already has a parent");
        return;
    }
    insertChild(child, child->localZOrder_);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) return;
    child->localZOrder_ = localZOrder;
    addChild(child);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    child->tag_ = tag;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) return;
    child->name_ = name;
    addChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    child->retain();
    child->localZOrder_ = localZOrder;
    child->arrival_ = ++nextArrival;
    // upper_bound finds the first sibling with a greater z, so equals keep arrival order: adding z
    // 0 to [-1, 0, 0, 5] inserts at index 3.
    auto at = std::upper_bound(children_.begin(), children_.end(), localZOrder,
                               [](int z, const Node* n) { return z < n->localZOrder_; });
    children_.insert(at, child);
    child->parent_ = this;
    // Comes last, because onEnter may look at the parent or siblings, which must be linked by
    // then. Off stage, the child waits for this node's own onEnter.
    if (running_) child->onEnter();
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::findDescendant(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) return child;
        if (Node* found = child->findDescendant(name)) return found;
    }
    return nullptr;
}

// Taking the node out and reinserting it keeps the list sorted without a full sort. It goes behind
// siblings of equal z even when z is unchanged: with A and B both at 0, setting A to 0 gives B, A.
void Node::setLocalZOrder(int z) {
    if (!parent_) {
        localZOrder_ = z;
        return;
    }
    std::vector<Node*>& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    localZOrder_ = z;
    arrival_ = ++nextArrival;
    auto at = std::upper_bound(siblings.begin(), siblings.end(), z,
                               [](int zz, const Node* n) { return zz < n->localZOrder_; });
    siblings.insert(at, this);
}

void Node::sortChildren() {
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->localZOrder_ < b->localZOrder_ ||
               (a->localZOrder_ == b->localZOrder_ && a->arrival_ < b->arrival_);
    });
    childrenDirty_ = false;
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) detachChild(child, size_t(it - children_.begin()), cleanup);
}

// The child leaves the list first, so code run by onExit or cleanup no longer finds it among the
// children, yet it still sees its parent. The release comes last because it may delete the child.
void Node::detachChild(Node* child, size_t index, bool cleanup) {
    children_.erase(children_.begin() + long(index));
    if (running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> old;
    // With children_ emptied first, a removeChild on one of these nodes from within onExit finds
    // nothing and returns, so that child is not released twice. Children added meanwhile land in
    // the new list and stay.
    old.swap(children_);
    for (Node* child : old) {
        if (running_) child->onExit();
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
        child->release();
    }
}

Scene* Node::getScene() const {
    const Node* top = this;
    while (top->parent_) top = top->parent_;
    return const_cast<Node*>(top)->asScene();
}

// ---- stage ----------------------------------------------------------------------------

void Node::onEnter() {
    running_ = true;
    if (!paused_) {
        scheduler()->resumeTarget(this);
        actions()->resumeTarget(this);
    }
    forEachChildSafely(children_, [](Node* child) {
        if (!child->running_) child->onEnter();
    });
    // Off stage when the window changed: catch up now.
    if (windowFit_ && fittedGeneration_ != run().getWindowGeneration()) applyWindowFit();
}

// ---- window fit ----------------------------------------------------------------------

void Node::setWindowFit(WindowFit fit) {
    if (!fit) {
        windowFit_.reset();
        return;
    }
    windowFit_ = std::make_shared<WindowFit>(std::move(fit));
    applyWindowFit();
}

void Node::applyWindowFit() {
    if (!windowFit_) return;
    // Stamped before the fit runs: if the generation moves on during the fit, the stamp is already
    // old and the next refit or onEnter runs it again.
    fittedGeneration_ = run().getWindowGeneration();
    // Held here too: the fit may replace itself.
    std::shared_ptr<WindowFit> fit = windowFit_;
    // The fit may remove this node from its parent, which could drop the last reference while the
    // call is still running.
    retain();
    (*fit)(this);
    release();
}

void Node::refitTreeToWindow() {
    retain();
    forEachChildSafely(children_, [](Node* child) { child->refitTreeToWindow(); });
    if (windowFit_ && fittedGeneration_ != run().getWindowGeneration()) applyWindowFit();
    release();
}

// Pausing keeps the schedules and actions for a later onEnter; removing them is left to cleanup.
void Node::onExit() {
    scheduler()->pauseTarget(this);
    actions()->pauseTarget(this);
    running_ = false;
    forEachChildSafely(children_, [](Node* child) {
        if (child->running_) child->onExit();
    });
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    forgetListeners(this);
    forEachChildSafely(children_, [](Node* child) { child->cleanup(); });
}

// ---- spaces ---------------------------------------------------------------------------

Affine Node::getNodeToParentTransform() const {
    if (!transformDirty_) return transform_;
    float radians = rotation_ * float(M_PI) / 180.f;
    float cosine = std::cos(radians), sine = std::sin(radians);
    Affine m;
    // Clockwise rotation in a y-up space.
    m.a = cosine * scaleX_;
    // At 90 degrees and scale 1, a = 0, b = -1, c = 1 and d = 0, so the local x axis (1, 0) maps
    // to (0, -1), pointing down.
    m.b = -sine * scaleX_;
    m.c = sine * scaleY_;
    m.d = cosine * scaleY_;
    Vec2 anchor = getAnchorPointInPoints();
    // Shifts the origin so that the anchor lands on position_ after scale and rotation. Position
    // (100, 50), size 40 x 20, anchor (0.5, 0.5), scale 2, no rotation: the anchor is (20, 10), so
    // tx = 100 - 40 = 60 and ty = 50 - 20 = 30.
    m.tx = position_.x - (m.a * anchor.x + m.c * anchor.y);
    m.ty = position_.y - (m.b * anchor.x + m.d * anchor.y);
    transform_ = m;
    transformDirty_ = false;
    return m;
}

// The result is not cached: each call combines the transforms up to the root, so moving an
// ancestor needs no dirty marks on its descendants.
Affine Node::getNodeToWorldTransform() const {
    Affine local = getNodeToParentTransform();
    return parent_ ? parent_->getNodeToWorldTransform().concat(local) : local;
}

Vec2 Node::convertToNodeSpace(const Vec2& world) const {
    return getWorldToNodeTransform().apply(world);
}

Vec2 Node::convertToWorldSpace(const Vec2& local) const {
    return getNodeToWorldTransform().apply(local);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& world) const {
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& local) const {
    return convertToWorldSpace(local + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    Rect content(0.f, 0.f, contentSize_.width, contentSize_.height);
    return getNodeToParentTransform().applyToRect(content);
}

// ---- actions --------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // While the node is off stage or paused, the action is added paused; onEnter or resume starts
    // it.
    actions()->addAction(action, this, isPausedForUpdates());
    return action;
}

void Node::stopAllActions() {
    actions()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (action && action->getTarget() == this) actions()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actions()->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    actions()->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actions()->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return actions()->getNumberOfRunningActionsInTarget(this);
}

// ---- schedules ------------------------------------------------------------------------

void Node::scheduleUpdate() {
    schedule([this](float dt) { update(dt); }, 0.f, REPEAT_FOREVER, 0.f, kUpdateKey);
}

void Node::unscheduleUpdate() {
    unschedule(kUpdateKey);
}

void Node::schedule(const std::function<void(float)>& fn, float interval, unsigned repeat,
                    float delay, const std::string& key) {
    if (!fn) return;
    scheduler()->schedule(fn, this, interval, repeat, delay, isPausedForUpdates(), key);
}

void Node::schedule(const std::function<void(float)>& fn, float interval, const std::string& key) {
    schedule(fn, interval, REPEAT_FOREVER, 0.f, key);
}

void Node::scheduleOnce(const std::function<void(float)>& fn, float delay, const std::string& key) {
    schedule(fn, 0.f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    scheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler()->isScheduled(key, const_cast<Node*>(this));
}

void Node::unscheduleAllCallbacks() {
    scheduler()->unscheduleAllForTarget(this);
}

void Node::pause() {
    paused_ = true;
    scheduler()->pauseTarget(this);
    actions()->pauseTarget(this);
}

void Node::resume() {
    paused_ = false;
    // Off stage only the flag is cleared; the next onEnter does the resuming.
    if (!running_) return;
    scheduler()->resumeTarget(this);
    actions()->resumeTarget(this);
}

// ---- drawing --------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const DrawContext& parent) {
    if (!visible_) return;
    DrawContext self;
    self.transform = parent.transform.concat(getNodeToParentTransform());
    // The context was already filtered by the parent's contextForChildren, so the tint is
    // multiplied here without checking cascade flags.
    self.opacity = mul8(opacity_, parent.opacity);
    self.color = mulColor(color_, parent.color);
    displayedOpacity_ = self.opacity;
    displayedColor_ = self.color;
    DrawContext inherited = contextForChildren(self);
    // The list is sorted by z, so the first loop stops at the first non-negative child and the
    // second carries on from there. With z -2, -1, 0, 3 the node draws itself after two children.
    size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) {
        children_[i]->visit(renderer, inherited);
    }
    draw(renderer, self);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, inherited);
}

void Node::visit() {
    Renderer* renderer = run().ensureRenderer();
    if (renderer) visit(*renderer, DrawContext());
}

DrawContext Node::contextForChildren(const DrawContext& self) const {
    DrawContext context;
    context.transform = self.transform;
    // 255 and white are the neutral factors of mul8, so a child of a non-cascading node starts
    // from its own tint. The transform is inherited either way.
    context.opacity = cascadeOpacity_ ? self.opacity : 255;
    context.color = cascadeColor_ ? self.color : Color3B::WHITE;
    return context;
}

}  // namespace ge
