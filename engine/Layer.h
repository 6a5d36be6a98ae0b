#pragma once
// A node the size of the window, anchored at its bottom-left corner.
#include "engine/Node.h"

namespace ge {

class Layer : public Node {
  public:
    GE_CREATE(Layer)
    bool init() override;
    const char* getTypeName() const override { return "layer"; }
    Layer() = default;
};

}  // namespace ge
