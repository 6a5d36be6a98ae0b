#pragma once
// A clipped window onto a larger container. Offsets clamp to [minOffset, maxOffset]
// without bounce. Touches can come from its own listener or be forwarded by a parent view.
//
// The container offset is the container's position in the view: (0, 0) puts the content's
// bottom-left at the view's bottom-left. Vertical content that is shorter than the view
// stays pinned to the top.
#include "engine/Node.h"

namespace ge {

class Event;
class EventListenerTouchOneByOne;
class ScrollView;
class Touch;

class ScrollListener {
  public:
    virtual ~ScrollListener() = default;
    virtual void scrolled(ScrollView* /*view*/) {}
};

class ScrollView : public Node {
  public:
    enum class Direction { Horizontal, Vertical, Both };
    /// A view of `viewSize` points; the container starts empty at offset (0, 0).
    static ScrollView* create(const Size& viewSize);
    bool initWithViewSize(const Size& viewSize);

    void setDirection(Direction direction);
    Direction getDirection() const;
    void setViewSize(const Size& size);
    Size getViewSize() const;
    /// Size of the scrolled content (the container's content size).
    void setInnerSize(const Size& size);
    Size getInnerSize() const;
    Node* getContainer() const;
    /// Moves the container at once, clamped.
    void setContentOffset(const Vec2& offset);
    /// Moves the container over `seconds`, clamped.
    void setContentOffsetInDuration(const Vec2& offset, float seconds);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    void setListener(ScrollListener* listener);
    /// Whether the view registers its own touch listener when it enters (default true).
    void setTouchEnabled(bool on);
    bool isTouchInside(const Vec2& world) const;

    // Touch handling (own listener, or forwarded by a parent).
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    /// True when the last touch moved far enough to count as a scroll, not a tap.
    bool isDragging() const;
    /// Points a touch must travel before it counts as a scroll.
    static constexpr float kDragThreshold = 8.f;

    const char* getTypeName() const override { return "scrollview"; }
    using Node::visit;
    void visit(Renderer& renderer, const DrawContext& parent) override;
    void onEnter() override;
    void onExit() override;

    ScrollView() = default;

  protected:
    ~ScrollView() override;
    /// Runs after every change of the offset (also during an animated move).
    virtual void offsetChanged() {}
    Vec2 clampOffset(const Vec2& offset) const;

  private:
    void applyOffset(const Vec2& offset);
    void stepAnimation(float dt);
    void registerTouchListener();
    void unregisterTouchListener();
    bool visibleOnScreen() const;

    Node* container_ = nullptr;
    Direction direction_ = Direction::Vertical;
    ScrollListener* listener_ = nullptr;
    bool touchEnabled_ = true;
    EventListenerTouchOneByOne* touchListener_ = nullptr;
    bool touching_ = false;
    bool dragging_ = false;
    Vec2 touchStart_;
    Vec2 animFrom_, animTo_;
    float animElapsed_ = 0.f, animDuration_ = 0.f;
};

}  // namespace ge
