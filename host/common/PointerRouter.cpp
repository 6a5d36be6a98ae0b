/*
 * Settles at the press whether the overlay or the game owns the pointer, and sends the lift to the
 * same owner; moves go on only to the game. A second press before the lift is ignored.
 */
#include "host/common/PointerRouter.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "host/common/HostOverlay.h"

namespace {
ge::EventDispatcher* events() {
    return ge::Director::getInstance()->getEventDispatcher();
}
}  // namespace

PointerRouter::PointerRouter(HostOverlay& overlay, float pointsHigh)
    : overlay_(overlay), pointsHigh_(pointsHigh) {}

void PointerRouter::down(float x, float y) {
    if (pressed_) return;
    pressed_ = true;
    overlayTouch_ = overlay_.mouseDown(x, y);
    // The id made here serves the whole touch. With pointsHigh_ 600, y 100 becomes 500.
    if (!overlayTouch_) events()->dispatchTouchBegan(++touchId_, ge::Vec2(x, pointsHigh_ - y));
}

void PointerRouter::move(float x, float y) {
    if (pressed_ && !overlayTouch_)
        events()->dispatchTouchMoved(touchId_, ge::Vec2(x, pointsHigh_ - y));
}

void PointerRouter::up(float x, float y) {
    if (!pressed_) return;
    pressed_ = false;
    if (overlayTouch_) {
        overlay_.mouseUp(x, y);
    } else {
        events()->dispatchTouchEnded(touchId_, ge::Vec2(x, pointsHigh_ - y));
    }
    overlayTouch_ = false;
}
