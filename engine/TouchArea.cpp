#include "engine/TouchArea.h"

#include <algorithm>

#include "engine/Node.h"

namespace ge {

Rect touchAreaOf(const Node& node) {
    const Size& size = node.getContentSize();
    Rect box = node.getNodeToWorldTransform().applyToRect(Rect(0, 0, size.width, size.height));
    // Nothing drawn (no size, or scaled to nothing while a popup opens): nothing to tap.
    if (size.width <= 0 || size.height <= 0 || box.size.width <= 0 || box.size.height <= 0)
        return Rect(box.origin.x, box.origin.y, 0, 0);
    float w = std::max(box.size.width, kFingerSide), h = std::max(box.size.height, kFingerSide);
    return Rect(box.origin.x - (w - box.size.width) * 0.5f,
                box.origin.y - (h - box.size.height) * 0.5f, w, h);
}

bool isInTouchArea(const Node& node, const Vec2& world) {
    Rect area = touchAreaOf(node);
    return area.size.width > 0 && area.size.height > 0 && area.containsPoint(world);
}

}  // namespace ge
