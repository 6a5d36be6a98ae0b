/*
 * Scrolls a container node inside a fixed view and clips its drawing to that view. Size changes,
 * direct moves, animation steps and drags all end in applyOffset, which clamps the position, then
 * tells the subclass hook and the listener. Touch handling shares touching_ and dragging_ across
 * began, moved and ended, so the calls must come in that order. The touch listener is held only
 * between onEnter and onExit, and only while touch is enabled.
 */
#include "engine/ScrollView.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/EventDispatcher.h"
#include "engine/Renderer.h"
#include "engine/RunServices.h"
#include "engine/Touch.h"

namespace ge {

namespace {

// One key for starting and stopping the move, so a drag or a direct offset can cancel it.
const char* const kAnimationKey = "ge.scroll.animation";

/// Sizes from outside (sources, layouts) may be negative or not numbers at all.
Size saneSize(const Size& size) {
    // Infinity, NaN and negatives become 0, so the offset limits computed from sizes stay finite
    // and ordered.
    auto sane = [](float v) { return std::isfinite(v) && v > 0.f ? v : 0.f; };
    return Size(sane(size.width), sane(size.height));
}

// The clip rectangle of the current target in pixels for a node-space rectangle.
SDL_Rect pixelRect(const Renderer& renderer, const Affine& toTarget, const Size& size) {
    // Node space has y upwards and SDL has it downwards, so top and bottom swap. With 2 pixels per
    // point and a target 100 points high, y from 10 to 30 becomes pixel rows 140 to 180. Floor and
    // ceil round outwards, so partly covered edge pixels stay inside the clip.
    Rect bounds = toTarget.applyToRect(Rect(0.f, 0.f, size.width, size.height));
    float ppp = renderer.getPixelsPerPoint(), high = renderer.getTargetPointsHigh();
    int x0 = int(std::floor(bounds.getMinX() * ppp));
    int x1 = int(std::ceil(bounds.getMaxX() * ppp));
    int y0 = int(std::floor((high - bounds.getMaxY()) * ppp));
    int y1 = int(std::ceil((high - bounds.getMinY()) * ppp));
    return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

ScrollView* ScrollView::create(const Size& viewSize) {
    auto* view = new (std::nothrow) ScrollView();
    if (view && view->initWithViewSize(viewSize)) {
        view->autorelease();
        return view;
    }
    if (view) view->release();
    return nullptr;
}

bool ScrollView::initWithViewSize(const Size& viewSize) {
    // The container must exist before setViewSize, which reads its position to clamp it again.
    container_ = Node::create();
    if (!container_) return false;
    addChild(container_);
    setViewSize(viewSize);
    return true;
}

ScrollView::~ScrollView() {
    unregisterTouchListener();
}

void ScrollView::setDirection(Direction direction) {
    direction_ = direction;
}
ScrollView::Direction ScrollView::getDirection() const {
    return direction_;
}

void ScrollView::setViewSize(const Size& size) {
    setContentSize(saneSize(size));
    applyOffset(getContentOffset());
}

Size ScrollView::getViewSize() const {
    return getContentSize();
}

void ScrollView::setInnerSize(const Size& size) {
    container_->setContentSize(saneSize(size));
    applyOffset(getContentOffset());
}

Size ScrollView::getInnerSize() const {
    return container_->getContentSize();
}
Node* ScrollView::getContainer() const {
    return container_;
}
Vec2 ScrollView::getContentOffset() const {
    return container_->getPosition();
}

// Content shorter than the view gives the same y for minimum and maximum, which pins it to the
// top: view 100 and content 40 give 60 for both. Content 300 high gives -200 to 0, with -200
// showing its top. Narrower content is held at x = 0.
Vec2 ScrollView::minContainerOffset() const {
    Size view = getViewSize(), inner = getInnerSize();
    return Vec2(std::min(0.f, view.width - inner.width), view.height - inner.height);
}

Vec2 ScrollView::maxContainerOffset() const {
    Size view = getViewSize(), inner = getInnerSize();
    return Vec2(0.f, std::max(0.f, view.height - inner.height));
}

Vec2 ScrollView::clampOffset(const Vec2& offset) const {
    Vec2 low = minContainerOffset(), high = maxContainerOffset();
    // std::clamp would pass NaN through, so a coordinate that is not finite falls back to 0 first.
    float x = std::isfinite(offset.x) ? offset.x : 0.f;
    float y = std::isfinite(offset.y) ? offset.y : 0.f;
    return Vec2(std::clamp(x, low.x, high.x), std::clamp(y, low.y, high.y));
}

void ScrollView::setContentOffset(const Vec2& offset) {
    // Stops a running animation, whose next step would otherwise overwrite this offset.
    unschedule(kAnimationKey);
    animDuration_ = 0.f;
    applyOffset(offset);
}

void ScrollView::applyOffset(const Vec2& offset) {
    if (!container_) return;
    // The position is set before either notification, so both see the new, clamped offset.
    container_->setPosition(clampOffset(offset));
    offsetChanged();
    if (listener_) listener_->scrolled(this);
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float seconds) {
    // Written as a negation so that NaN also takes the immediate path; stepAnimation divides by
    // the duration and needs it above 0.
    if (!(seconds > 0.f)) {
        setContentOffset(offset);
        return;
    }
    animFrom_ = getContentOffset();
    // Clamping the goal up front spreads the time over the distance really travelled, instead of
    // stalling at an edge.
    animTo_ = clampOffset(offset);
    animElapsed_ = 0.f;
    animDuration_ = seconds;
    schedule([this](float dt) { stepAnimation(dt); }, 0.f, kAnimationKey);
}

void ScrollView::stepAnimation(float dt) {
    // Capping at the duration makes the last step land on t = 1: with 0.25 s in total and 0.2 s
    // elapsed, a 0.1 s frame gives 0.25, not 0.3.
    animElapsed_ = std::min(animDuration_, animElapsed_ + dt);
    float t = animElapsed_ / animDuration_;
    applyOffset(animFrom_ + (animTo_ - animFrom_) * t);
    if (t >= 1.f) {
        unschedule(kAnimationKey);
        animDuration_ = 0.f;
    }
}

void ScrollView::setListener(ScrollListener* listener) {
    listener_ = listener;
}

void ScrollView::setTouchEnabled(bool on) {
    touchEnabled_ = on;
    // A view that is not running only records the flag; onEnter registers the listener later.
    if (!on)
        unregisterTouchListener();
    else if (isRunning())
        registerTouchListener();
}

void ScrollView::unregisterTouchListener() {
    if (!touchListener_) return;
    if (TargetListeners* listeners = RunServices::current().getTargetListeners())
        listeners->removeEventListener(touchListener_);
    touchListener_->release();
    touchListener_ = nullptr;
}

void ScrollView::registerTouchListener() {
    if (touchListener_) return;
    touchListener_ = EventListenerTouchOneByOne::create();
    // Our own reference, given back in unregisterTouchListener. The callbacks capture this, so the
    // listener must be removed before the view dies; onExit and the destructor both see to that.
    touchListener_->retain();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    touchListener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    touchListener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    touchListener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    if (TargetListeners* listeners = RunServices::current().getTargetListeners())
        listeners->addEventListenerWithSceneGraphPriority(touchListener_, this);
}

void ScrollView::onEnter() {
    Node::onEnter();
    if (touchEnabled_) registerTouchListener();
}

void ScrollView::onExit() {
    unregisterTouchListener();
    // The end of a touch in progress can no longer arrive through the removed listener, so the
    // touch is dropped here.
    touching_ = false;
    Node::onExit();
}

bool ScrollView::isTouchInside(const Vec2& world) const {
    Vec2 local = convertToNodeSpace(world);
    Size view = getViewSize();
    return Rect(0.f, 0.f, view.width, view.height).containsPoint(local);
}

// A node's own flag says nothing of its ancestors, so the walk goes up to the root; one hidden
// parent makes the view refuse touches.
bool ScrollView::visibleOnScreen() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    if (!visibleOnScreen() || !isTouchInside(touch->getLocation())) return false;
    unschedule(kAnimationKey);
    touching_ = true;
    // Cleared at the start of a touch and not at its end, so isDragging can still tell a scroll
    // from a tap once the finger is up.
    dragging_ = false;
    touchStart_ = touch->getLocation();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    if (!touching_) return;
    // Both points go through node space, so content follows the finger even when the view is
    // scaled or rotated.
    Vec2 delta =
        convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
    if (direction_ == Direction::Vertical) delta.x = 0.f;
    if (direction_ == Direction::Horizontal) delta.y = 0.f;
    // Measured from the start of the touch over both axes, whatever the direction. Travel before
    // the threshold is not made up: two moves of 5 points scroll by the second 5 only.
    if (touch->getLocation().distance(touchStart_) >= kDragThreshold) dragging_ = true;
    if (dragging_) applyOffset(getContentOffset() + delta);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    touching_ = false;
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    touching_ = false;
}

bool ScrollView::isDragging() const {
    return dragging_;
}

void ScrollView::visit(Renderer& renderer, const DrawContext& parent) {
    if (!isVisible()) return;
    SDL_Renderer* sdl = renderer.getSDLRenderer();
    // Draws already queued go out under the old clip; the flush after the children does the same
    // for theirs before the clip is restored.
    renderer.flush();
    SDL_Rect previous{0, 0, 0, 0};
    bool hadClip = SDL_RenderIsClipEnabled(sdl) == SDL_TRUE;
    if (hadClip) SDL_RenderGetClipRect(sdl, &previous);
    Affine toTarget = parent.transform.concat(getNodeToParentTransform());
    SDL_Rect clip = pixelRect(renderer, toTarget, getViewSize());
    // Inside another clipped view only the overlap may be drawn; with no overlap the children are
    // skipped altogether.
    if (hadClip && !SDL_IntersectRect(&clip, &previous, &clip)) clip = SDL_Rect{0, 0, 0, 0};
    if (clip.w > 0 && clip.h > 0) {
        SDL_RenderSetClipRect(sdl, &clip);
        Node::visit(renderer, parent);
        renderer.flush();
    }
    SDL_RenderSetClipRect(sdl, hadClip ? &previous : nullptr);
}

}  // namespace ge
