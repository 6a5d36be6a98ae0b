#pragma once
namespace vg {

// The category of a gift box and of an item list. 0 and 1 are not used by the dress-up screens.
enum DRESSUP_TYPE : int {
    DRESSUP_GIRL_LIANYIQUN = 2,
    DRESSUP_GIRL_XIANGLIAN = 3,
    DRESSUP_GIRL_SHOULIAN = 4,
    DRESSUP_GIRL_SHOUCHI = 5,
    DRESSUP_GIRL_XIEZI = 6,
    DRESSUP_NAN_TOUFA = 7,
    DRESSUP_NAN_LINGJIE = 8,
    DRESSUP_NAN_SHANGYI = 9,
    DRESSUP_NAN_XIAYI = 10,
    DRESSUP_NAN_SHOUCHI = 11,
    DRESSUP_NAN_XIEZI = 12,
    DRESSUP_NV_LIANYIQUN = 13,
    DRESSUP_NV_XIANGLIAN = 14,
    DRESSUP_NV_SHOULIAN = 15,
    DRESSUP_NV_SHOUCHI = 16,
    DRESSUP_NV_XIEZI = 17,
};

}  // namespace vg
