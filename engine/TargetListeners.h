#pragma once
// What a node needs of the touch and key dispatch: the listeners it owns go when it is
// cleaned up or freed. The dispatcher walks node trees, so nodes see it only through this.

namespace ge {

class Node;

class TargetListeners {
  public:
    virtual ~TargetListeners() = default;
    /// Forgets every listener that follows `node`.
    virtual void removeEventListenersForTarget(Node* node) = 0;
};

}  // namespace ge
