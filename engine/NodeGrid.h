#pragma once
// A node whose subtree can be drawn through a grid of tiles for grid effects.
#include "engine/Action.h"
#include "engine/Node.h"

namespace ge {

class NodeGrid : public Node {
public:
    GE_CREATE(NodeGrid)
    bool init() override;
    const char* getTypeName() const override { return "nodegrid"; }
};

/// Cuts the target NodeGrid's drawing into cols x rows tiles that shrink away, starting at
/// the top-right corner and sweeping towards the bottom-left over `duration`.
class TiledFadeOut : public ActionInterval {
public:
    static TiledFadeOut* create(float duration, int cols = 8, int rows = 8);
};

}  // namespace ge
