#pragma once
// Where a finger counts as on a node: its picture, grown about its centre to a fingertip
// where the picture is smaller, so a small button still takes a child's tap.
#include "engine/Types.h"

namespace ge {

class Node;

/// A fingertip on a phone, in window points (one point is one CSS pixel in a page).
constexpr float kFingerSide = 44.f;

/// The node's box in world space, each side grown to at least kFingerSide about its
/// centre. A node of no size stays empty: it shows nothing to tap.
Rect touchAreaOf(const Node& node);
/// True when the world point lies in the node's touch area.
bool isInTouchArea(const Node& node, const Vec2& world);

}  // namespace ge
