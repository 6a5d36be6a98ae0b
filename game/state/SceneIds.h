#pragma once
// The screen numbers, low enough that the map's levels can name the screen they open.

namespace vg {

/// The screens, by number.
using CURRENTSCENE = int;
enum : int {
    SCENE_LOGO = 1,
    SCENE_HOME = 2,
    SCENE_JUQING = 3,
    SCENE_MAP = 4,
    SCENE_MASK = 5,
    SCENE_MAKEUP = 6,
    SCENE_DRESSUP = 7,
    SCENE_SELECTPARTNER = 8,
    SCENE_NANDRESSUP = 9,
    SCENE_NVMAKEUP = 10,
    SCENE_NVDRESSUP = 11,
    SCENE_SHOW = 12,
};

}  // namespace vg
