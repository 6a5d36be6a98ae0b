/*
 * Keeps at most one listener registered per object: both ways of listening go through replace,
 * which drops the old listener before making the new one.
 */
#include "game/shell/SwallowingTouch.h"

#include <utility>

#include "engine/Director.h"

namespace vg {

namespace {

ge::EventDispatcher* events() {
    return ge::Director::getInstance()->getEventDispatcher();
}

}  // namespace

ge::EventListenerTouchOneByOne* SwallowingTouch::replace(Began began, Ended ended) {
    // Without this the earlier listener would stay registered with no pointer left to remove it.
    if (listener_) events()->removeEventListener(listener_);
    listener_ = ge::EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = std::move(began);
    // An empty callback, as listenAt passes, leaves the listener's own onTouchEnded untouched.
    if (ended) listener_->onTouchEnded = std::move(ended);
    return listener_;
}

void SwallowingTouch::listen(ge::Node* owner, Began began, Ended ended) {
    events()->addEventListenerWithSceneGraphPriority(replace(std::move(began), std::move(ended)),
                                                     owner);
}

void SwallowingTouch::listenAt(int priority, Began began) {
    events()->addEventListenerWithFixedPriority(replace(std::move(began), {}), priority);
}

void SwallowingTouch::stop() {
    if (!listener_) return;
    events()->removeEventListener(listener_);
    // Cleared so that a second stop, or a later replace, doesn't remove it twice.
    listener_ = nullptr;
}

}  // namespace vg
