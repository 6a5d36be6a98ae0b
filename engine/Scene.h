#pragma once
// The root of a drawable tree; the director runs one scene at a time.
#include "engine/Node.h"

namespace ge {

class Scene : public Node {
  public:
    GE_CREATE(Scene)
    bool init() override;
    const char* getTypeName() const override { return "scene"; }
    Scene* asScene() override { return this; }
    Scene() = default;
};

}  // namespace ge
