#pragma once
// Touch and key dispatch.
//
// Touch listeners are one-by-one: began answers whether the listener claims the touch;
// moved / ended / cancelled then go to every claimer. A claiming listener that swallows
// hides the touch from the listeners after it. Order: fixed priorities below 0 (lowest
// first), then scene-graph listeners by drawing order (topmost node first), then fixed
// priorities above 0. Listeners of nodes outside the running scene or paused are
// skipped; visibility does not matter. Adding or removing listeners during a dispatch is
// safe (additions take part from the next touch).
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"
#include "engine/TargetListeners.h"
#include "engine/Types.h"

namespace ge {

class Node;
class Touch;

class Event {
  public:
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

  private:
    bool stopped_ = false;
};

/// Key codes the game uses; the platform back key is 6.
enum class KeyCode : int { NONE = 0, BACK = 6, MENU = 15, ENTER = 35, SPACE = 59, F11 = 57 };

class EventListener : public Ref {
  public:
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    bool init() { return true; }
    /// The node of a scene-graph listener, null for fixed priority ones.
    Node* getOwnerNode() const { return owner_; }
    int getFixedPriority() const { return fixedPriority_; }
    EventListener() = default;

  private:
    friend class EventDispatcher;
    bool enabled_ = true;
    bool registered_ = false;
    Node* owner_ = nullptr;
    int fixedPriority_ = 0;
    unsigned order_ = 0;
};

class EventListenerTouchOneByOne : public EventListener {
  public:
    GE_CREATE(EventListenerTouchOneByOne)
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
    void setSwallowTouches(bool on) { swallow_ = on; }
    bool isSwallowTouches() const { return swallow_; }
    EventListenerTouchOneByOne() = default;

  private:
    bool swallow_ = false;
};

class EventListenerKeyboard : public EventListener {
  public:
    GE_CREATE(EventListenerKeyboard)
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
    EventListenerKeyboard() = default;
};

class EventDispatcher : public TargetListeners {
  public:
    /// The listener follows `node`: dispatched by the node's drawing order, removed with it.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) override;
    /// Fixed priority, not 0. Lower numbers are asked first.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener) override;
    void removeEventListenersForTarget(Node* node) override;
    void removeAllEventListeners();
    size_t getListenerCount() const;

    // Input from the host, in world points. One touch id may be active at a time per finger.
    void dispatchTouchBegan(int id, const Vec2& location);
    void dispatchTouchMoved(int id, const Vec2& location);
    void dispatchTouchEnded(int id, const Vec2& location);
    void dispatchTouchCancelled(int id, const Vec2& location);
    void dispatchKey(KeyCode key, bool pressed);

    ~EventDispatcher() override;

  private:
    struct ActiveTouch {
        Touch* touch = nullptr;
        std::vector<EventListenerTouchOneByOne*> claimers;  ///< retained
    };
    void add(EventListener* listener);
    void unregister(EventListener* listener);
    bool isLive(const EventListener* listener) const;
    /// Registered listeners in dispatch order, retained (release with releaseAll).
    std::vector<EventListener*> orderedListeners() const;
    void finishTouch(int id, const Vec2& location, bool cancelled);
    std::vector<EventListener*> listeners_;
    std::unordered_map<int, ActiveTouch> touches_;
    unsigned nextOrder_ = 0;
};

}  // namespace ge
