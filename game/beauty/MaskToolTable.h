#pragma once
// What each skin-care tool is: the bar nodes that start its drag, the fixed node dragged
// instead (if any), the picture of its floating copy, its brush offset and its extras.
#include <string>

namespace vg {

/// How many different tools the skin-care bar holds.
constexpr int kMaskToolCount = 13;

struct MASK_TOOL {
    const char* names[2];   ///< bar nodes that start the drag (second may be null)
    const char* page;       ///< page of the fixed drop node, or null for the touched node
    const char* dropName;   ///< the fixed drop node
    const char* copyImage;  ///< picture of the floating copy; "" copies the drop node
    float kx, ky;           ///< brush point offset, in copy sizes
    bool paints;            ///< strokes a painted layer
    const char* loopSound;  ///< looping sound while dragged, or null
};

enum MASK_TOOL_INDEX {
    MASK_CLEANSER = 0,
    MASK_SPRAY1,
    MASK_TONER,
    MASK_HANDS,
    MASK_MASK,
    MASK_SLICES,
    MASK_SPRAY2,
    MASK_ESSENCE,
    MASK_SHEET,
    MASK_PATCH,
    MASK_TWEEZERS,
    MASK_CREAM,
    MASK_FOUNDATION,
};

/// The thirteen tools, indexed by their use flag.
const MASK_TOOL* getMaskTools();
/// The tool whose drag the named bar node starts, or -1.
int findMaskTool(const std::string& nodeName);

}  // namespace vg
