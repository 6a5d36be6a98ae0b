#pragma once
// What a node needs of the touch and key dispatch: listening in its drawing order, stopping,
// and the listeners it owns going when it is cleaned up or freed. The dispatcher walks node
// trees, so nodes see it only through this.

namespace ge {

class EventListener;
class Node;

class TargetListeners {
  public:
    virtual ~TargetListeners() = default;
    /// The listener follows `node`: dispatched by the node's drawing order, removed with it.
    virtual void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) = 0;
    virtual void removeEventListener(EventListener* listener) = 0;
    /// Forgets every listener that follows `node`.
    virtual void removeEventListenersForTarget(Node* node) = 0;
};

}  // namespace ge
