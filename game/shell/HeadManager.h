#pragma once
// The animated tapping hand on the effect layer that shows a young child where to act.
#include <string>

#include "engine/Node.h"
#include "engine/SoleInstance.h"

namespace vg {

/// Which point of the target node the hand points at.
enum HEADPOSITION {
    HEAD_CENTER = 8,  ///< centre of the node's box
};

class HeadManager : public ge::SoleInstance<HeadManager> {
  public:
    /// Shows the hand (node "click_head") on the node; replaces any earlier hand.
    void addClickHead(ge::Node* node, HEADPOSITION position, const std::string& key);
    void removeClickHead();
    /// Removes the child "move_head" of the effect layer (style 1).
    void removeMoveHead(int style);

    /// The point of `node` in its parent's space the hand aims at.
    static ge::Vec2 getHeadPoint(ge::Node* node, HEADPOSITION position);

  private:
    friend class ge::SoleInstance<HeadManager>;
    HeadManager() = default;
};

}  // namespace vg
