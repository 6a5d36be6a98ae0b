#pragma once
// The makeup step's fixed data, shared by both girls: the kinds of item list, the six painted
// layers, the ten brushes and the fourteen lists.
#include <string>

namespace vg {

/// Kind of makeup item list.
enum MAKEUP_LIST {
    MAKEUP_LIST_NONE = 1,  ///< page turned: no list
    MAKEUP_LIST_YANJING = 2,
    MAKEUP_LIST_MEIMAO1 = 3,
    MAKEUP_LIST_MEIMAO2 = 4,
    MAKEUP_LIST_MEIMAO3 = 5,
    MAKEUP_LIST_YANYING = 6,
    MAKEUP_LIST_YANXIAN = 7,
    MAKEUP_LIST_SAIHONG = 8,
    MAKEUP_LIST_KOUHONG = 9,
    MAKEUP_LIST_JIEMAO1 = 10,
    MAKEUP_LIST_JIEMAO2 = 11,
    MAKEUP_LIST_JIEMAO3 = 12,
    MAKEUP_LIST_TOUFA = 13,
    MAKEUP_LIST_TOUSHI = 14,
    MAKEUP_LIST_ERHUAN = 15,
};

/// A painted layer: the "face" child of that name, its starting picture (file name inside
/// the girl's folder) and the value a clear cell puts back.
struct MAKEUP_LAYER {
    const char* name;
    const char* start;
    int clearValue;
};

/// Where a brush paints from: its tip offset along the copy, in copy sizes.
enum MAKEUP_POINT {
    MAKEUP_POINT_PENCIL,  ///< (-0.8 w, 0.8 h)
    MAKEUP_POINT_BRUSH,   ///< (-0.3 w, 0.8 h)
    MAKEUP_POINT_WAND,    ///< (-k h, k h), k = pi * atan(1/6)
};

struct MAKEUP_BRUSH {
    const char* page;
    const char* node;    ///< the brush, also the drop node of its drags
    const char* bottle;  ///< its bottle or palette on the same page, or null
    const char* layer;
    int number;  ///< pencil or wand number, 0 for single brushes
    MAKEUP_LIST list;
    MAKEUP_POINT point;
    int radius;
    bool swings;            ///< lash wands and lipstick tilt from +30 to -30 degrees
    const char* tipPrefix;  ///< brush-tip picture under "ss_2/ss_shiyong/shuatou/"
};

struct MAKEUP_LIST_ROW {
    MAKEUP_LIST first, last;   ///< kinds sharing these cells
    int count;                 ///< cells after the clear cell
    const char* picture;       ///< cell picture prefix inside the girl's list folder
    const char* lockNames[2];  ///< lock name for the first and the second girl
};

class MakeUpTable {
  public:
    static const MAKEUP_LAYER* findLayer(const std::string& name);
    /// The brush whose brush or bottle node has that name, or null.
    static const MAKEUP_BRUSH* findBrush(const std::string& nodeName);
    static const MAKEUP_BRUSH* findBrushByList(int kind);
    static const MAKEUP_LIST_ROW* findList(int kind);
    static const MAKEUP_LAYER* getLayers(int* count);

    /// The shared makeup value (DataManager) a layer paints with.
    static int getValue(const std::string& layer);
    static void setValue(const std::string& layer, int value);
    /// The source picture's file name inside the girl's folder.
    static std::string getSourceName(const MAKEUP_BRUSH& brush);
    /// The brush-tip picture for the current value.
    static std::string getTipPicture(const MAKEUP_BRUSH& brush);
};

}  // namespace vg
