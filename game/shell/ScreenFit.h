#pragma once
// The fitting arithmetic that places layouts and nodes on any window, against the window
// the director shows now. Views include this, not the screen switcher.
#include <memory>

#include "engine/Node.h"

namespace vg {

/// How a loaded layout is scaled (other values: none).
using SCALETYPE = int;
enum : int {
    SCALE_NONE = 1,
    SCALE_BIG = 2,
    SCALE_SMALL = 3,
    SCALE_FULL = 4,
    SCALE_FULL_X = 5,
    SCALE_FULL_Y = 6,
};

/// Where a loaded layout is placed (other values: at the origin).
using ALIGNTYPE = int;
enum : int {
    ALIGN_NONE = 1,
    ALIGN_CENTER = 2,
    ALIGN_LEFT_BOTTOM = 3,
    ALIGN_LEFT_TOP = 4,
    ALIGN_LEFT_CENTER = 5,
    ALIGN_TOP_CENTER = 6,
    ALIGN_RIGHT_BOTTOM = 7,
    ALIGN_RIGHT_TOP = 8,
    ALIGN_RIGHT_CENTER = 9,
    ALIGN_BOTTOM_CENTER = 10,
};

class ScreenFit {
  public:
    /// max(W / w, H / h): covers the window.
    static float getScreenBigScale(float w, float h);
    /// min(W / w, H / h): fits inside the window.
    static float getScreenSmallScale(float w, float h);
    static float getScreenFullScaleX(float w);
    static float getScreenFullScaleY(float h);
    /// The node's scale times the scales of all its ancestors.
    static float getScreenNodeScaleX(ge::Node* node);
    static float getScreenNodeScaleY(ge::Node* node);
    /// True when every ancestor (not the node itself) is visible.
    static bool getScreenNodeVisible(ge::Node* node);
    /// A window fit: the node's picture centred and stretched over the whole window.
    static void stretchOverWindow(ge::Node* node);
    /// A window fit: centred, covering the window (getScreenBigScale on the 768 x 1024
    /// design).
    static void coverWindow(ge::Node* node);
    /// Keeps `node` alive as long as the holder lives (a fit that follows another node).
    static std::shared_ptr<ge::Node> keep(ge::Node* node);
};

}  // namespace vg
