/*
 * Holds the registered listeners and the active touches, and routes the host's input to them. A
 * began touch walks a ranked snapshot of the listeners and stores those that claim it under the
 * touch id; moved, ended and cancelled then go straight to these claimers without ranking again.
 * Keys walk a fresh snapshot each time and leave no claims. Handlers may change the registrations
 * midway, so the dispatch loops run over retained copies and check registered_ before a call.
 * Registration holds one reference on a listener and each claim holds another.
 */
#include "engine/EventDispatcher.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/RunServices.h"
#include "engine/Scene.h"
#include "engine/Touch.h"

namespace ge {

namespace {

/// Numbers every node of the tree in drawing order (what is drawn later is on top).
void numberInDrawingOrder(const Node* node, std::unordered_map<const Node*, int>& order, int& n) {
    // Relies on the children being sorted by local z-order, since the first loop stops at the
    // first child that is not negative. With children at z -1 and 0, the numbers are 0 for the
    // first, 1 for the node itself and 2 for the second.
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        numberInDrawingOrder(children[i], order, n);
    }
    order[node] = n++;
    for (; i < children.size(); ++i) numberInDrawingOrder(children[i], order, n);
}

void releaseAll(std::vector<EventListener*>& listeners) {
    for (EventListener* listener : listeners) listener->release();
    listeners.clear();
}

}  // namespace

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

void EventDispatcher::add(EventListener* listener) {
    listener->retain();
    listener->registered_ = true;
    listener->order_ = ++nextOrder_;
    listeners_.push_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    // A registered listener is left as it is, so it must be removed before it can get another node
    // or priority.
    if (!listener || !node || listener->registered_) return;
    listener->owner_ = node;
    listener->fixedPriority_ = 0;
    add(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener || listener->registered_) return;
    if (priority == 0) {
        logWarning("fixed priority 0 is kept for the scene graph; listener not added");
        return;
    }
    listener->owner_ = nullptr;
    listener->fixedPriority_ = priority;
    add(listener);
}

// The caller takes the listener out of listeners_ first. The last release here may destroy it, so
// it must not be touched afterwards.
void EventDispatcher::unregister(EventListener* listener) {
    listener->registered_ = false;
    listener->owner_ = nullptr;
    // Claims of this listener on active touches end with it.
    for (auto& entry : touches_) {
        auto& claimers = entry.second.claimers;
        auto it = std::find(claimers.begin(), claimers.end(), listener);
        if (it == claimers.end()) continue;
        claimers.erase(it);
        listener->release();
    }
    listener->release();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    // Looks the pointer up without reading through it, so null or a listener that is not
    // registered is simply ignored.
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    listeners_.erase(it);
    unregister(listener);
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    if (!node) return;
    // Collected first because removeEventListener() erases from listeners_, which would break a
    // loop over it.
    std::vector<EventListener*> owned;
    for (EventListener* listener : listeners_) {
        if (listener->owner_ == node) owned.push_back(listener);
    }
    for (EventListener* listener : owned) removeEventListener(listener);
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> all;
    all.swap(listeners_);
    for (EventListener* listener : all) unregister(listener);
    // The touches go after the listeners: unregister() searches touches_ for the claims it has to
    // give back.
    for (auto& entry : touches_) entry.second.touch->release();
    touches_.clear();
}

size_t EventDispatcher::getListenerCount() const {
    return listeners_.size();
}

// Fixed priority listeners need only be registered and enabled; the scene conditions apply to
// those with an owner node.
bool EventDispatcher::isLive(const EventListener* listener) const {
    if (!listener->registered_ || !listener->enabled_) return false;
    const Node* owner = listener->owner_;
    if (!owner) return true;
    Scene* running = RunServices::current().getRunningScene();
    return owner->isRunning() && !owner->isPaused() && running && owner->getScene() == running;
}

std::vector<EventListener*> EventDispatcher::orderedListeners() const {
    std::unordered_map<const Node*, int> drawOrder;
    int count = 0;
    if (Scene* scene = RunServices::current().getRunningScene()) {
        numberInDrawingOrder(scene, drawOrder, count);
    }
    // Rank: negative fixed, then scene graph topmost first, then positive fixed.
    auto rank = [&](const EventListener* l) -> long long {
        if (l->owner_) {
            auto it = drawOrder.find(l->owner_);
            return it == drawOrder.end() ? 0 : -(long long)it->second;
        }
        return l->fixedPriority_ < 0 ? (long long)l->fixedPriority_ - (1LL << 40)
                                     : (long long)l->fixedPriority_ + (1LL << 40);
    };
    std::vector<std::pair<long long, EventListener*>> ranked;
    for (EventListener* listener : listeners_) ranked.emplace_back(rank(listener), listener);
    // Stable, so listeners of equal rank, such as two on one node, keep the order they were
    // registered in.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<EventListener*> ordered;
    for (auto& entry : ranked) {
        entry.second->retain();
        ordered.push_back(entry.second);
    }
    return ordered;
}

void EventDispatcher::dispatchTouchBegan(int id, const Vec2& location) {
    // An id that is still active is cancelled first, so its old claimers get an end to their touch
    // and their references are given back.
    if (touches_.count(id)) finishTouch(id, location, true);
    auto* touch = new Touch(id, location);
    ActiveTouch active;
    active.touch = touch;
    std::vector<EventListener*> ordered = orderedListeners();
    Event event;
    for (EventListener* listener : ordered) {
        auto* touchListener = dynamic_cast<EventListenerTouchOneByOne*>(listener);
        if (!touchListener || !isLive(listener) || !touchListener->onTouchBegan) continue;
        // A listener that unregistered itself inside its handler gets no claim, even if it
        // returned true.
        if (!touchListener->onTouchBegan(touch, &event) || !touchListener->registered_) {
            if (event.isStopped()) break;
            continue;
        }
        touchListener->retain();
        active.claimers.push_back(touchListener);
        if (touchListener->isSwallowTouches() || event.isStopped()) break;
    }
    releaseAll(ordered);
    // Stored only after the loop. A claimer unregistered by a later handler is still in the list,
    // kept alive by its claim, and the registered_ checks skip it.
    touches_[id] = active;
}

void EventDispatcher::dispatchTouchMoved(int id, const Vec2& location) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    Touch* touch = it->second.touch;
    // A handler may end this touch or remove listeners, which would invalidate the map entry, so
    // the touch and a copy of the claimers are held until the loop is over.
    touch->retain();
    touch->moveTo(location);
    std::vector<EventListenerTouchOneByOne*> claimers = it->second.claimers;
    for (auto* listener : claimers) listener->retain();
    Event event;
    for (auto* listener : claimers) {
        // isLive() is not asked here: a claimer whose node was paused after the touch began still
        // gets its moves.
        if (!listener->registered_ || !listener->enabled_ || !listener->onTouchMoved) continue;
        listener->onTouchMoved(touch, &event);
        if (event.isStopped()) break;
    }
    for (auto* listener : claimers) listener->release();
    touch->release();
}

void EventDispatcher::dispatchTouchEnded(int id, const Vec2& location) {
    finishTouch(id, location, false);
}

void EventDispatcher::dispatchTouchCancelled(int id, const Vec2& location) {
    finishTouch(id, location, true);
}

void EventDispatcher::finishTouch(int id, const Vec2& location, bool cancelled) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    ActiveTouch active = it->second;
    // Erased before any handler runs, so a handler that ends the same id again finds nothing. The
    // references pass to the local copy and are released below.
    touches_.erase(it);
    active.touch->moveTo(location);
    Event event;
    for (auto* listener : active.claimers) {
        auto& handler = cancelled ? listener->onTouchCancelled : listener->onTouchEnded;
        if (listener->registered_ && listener->enabled_ && handler && !event.isStopped()) {
            auto call = handler;  // the handler may remove its own listener
            call(active.touch, &event);
        }
        // Runs for skipped claimers too, since each claim holds a reference whether or not its
        // handler was called.
        listener->release();
    }
    active.touch->release();
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    std::vector<EventListener*> ordered = orderedListeners();
    Event event;
    for (EventListener* listener : ordered) {
        auto* keys = dynamic_cast<EventListenerKeyboard*>(listener);
        // Checked at each turn, so a listener removed or disabled by an earlier handler of this
        // key is passed over.
        if (!keys || !isLive(listener)) continue;
        auto& handler = pressed ? keys->onKeyPressed : keys->onKeyReleased;
        if (handler) {
            auto call = handler;
            call(key, &event);
        }
        if (event.isStopped()) break;
    }
    releaseAll(ordered);
}

}  // namespace ge
