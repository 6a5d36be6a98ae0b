#pragma once
// A fading ribbon that follows the node's position: each move adds a point (when at least
// `minSegment` from the last), points fade out over `fadeTime` seconds.
#include <string>

#include "engine/Node.h"

namespace ge {

class RibbonTrail : public Node {
public:
    static RibbonTrail* create(float fadeTime, float minSegment, float strokeWidth,
                               const Color3B& color, const std::string& textureFile);
    void reset();
    const char* getTypeName() const override { return "trail"; }
};

}  // namespace ge
