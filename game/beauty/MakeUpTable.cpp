/*
 * Links the parts of the makeup step through constant tables: a list kind leads to a brush, the
 * brush names its layer, and the layer name selects the value kept in DataManager. Lookups return
 * pointers into static arrays, so callers never free them, and null means no match. Picture names
 * are built from a brush's row and the value stored at that moment, so setValue has to run before
 * a name for the new choice is asked for.
 */
#include "game/beauty/MakeUpTable.h"

#include "game/state/DataManager.h"

namespace vg {

namespace {
// The last column is the number stored in place of 0 when a layer is cleared. After clearing
// "meimao" the value is 2, and pencil 3 then paints from "ss_meimao3_2.png".
const MAKEUP_LAYER kLayers[] = {
    {"meimao", "ss_meimao1_1.png", 2}, {"jiemao", "ss_jiemao0.png", 1},
    {"yanxian", "ss_yanxian1.png", 2}, {"yanying", "ss_yanying0.png", 1},
    {"saihong", "ss_saihong0.png", 1}, {"kouhong", "ss_kouhong1.png", 2},
};

// clang-format off
// One row a brush: page, brush node, bottle, layer, number, item list, tip kind, radius,
// swings, tip picture.
const MAKEUP_BRUSH kBrushes[] = {
    {"tool4", "meimao1", nullptr,       "meimao",  1, MAKEUP_LIST_MEIMAO1, MAKEUP_POINT_PENCIL, 25, false, "ss_meimaose"},
    {"tool4", "meimao2", nullptr,       "meimao",  2, MAKEUP_LIST_MEIMAO2, MAKEUP_POINT_PENCIL, 25, false, "ss_meimaose"},
    {"tool4", "meimao3", nullptr,       "meimao",  3, MAKEUP_LIST_MEIMAO3, MAKEUP_POINT_PENCIL, 25, false, "ss_meimaose"},
    {"tool3", "jiemao1", "jiemaoping1", "jiemao",  1, MAKEUP_LIST_JIEMAO1, MAKEUP_POINT_WAND,   25, true,  "ss_jiemaose"},
    {"tool3", "jiemao2", "jiemaoping2", "jiemao",  2, MAKEUP_LIST_JIEMAO2, MAKEUP_POINT_WAND,   25, true,  "ss_jiemaose"},
    {"tool3", "jiemao3", "jiemaoping3", "jiemao",  3, MAKEUP_LIST_JIEMAO3, MAKEUP_POINT_WAND,   25, true,  "ss_jiemaose"},
    {"tool2", "yanying", "yanyingping", "yanying", 0, MAKEUP_LIST_YANYING, MAKEUP_POINT_BRUSH,  25, false, "ss_yanyingse"},
    {"tool2", "yanxian", nullptr,       "yanxian", 0, MAKEUP_LIST_YANXIAN, MAKEUP_POINT_PENCIL, 25, false, "ss_yanxianse"},
    {"tool5", "saihong", "saihongping", "saihong", 0, MAKEUP_LIST_SAIHONG, MAKEUP_POINT_BRUSH,  40, false, "ss_saihongse"},
    {"tool5", "kouhong", nullptr,       "kouhong", 0, MAKEUP_LIST_KOUHONG, MAKEUP_POINT_WAND,   25, true,  "ss_kouhong"},
};
// clang-format on

// clang-format off
// One row a strip: first and last list kind, cells, cell picture, lock names of the two girls.
const MAKEUP_LIST_ROW kLists[] = {
    {MAKEUP_LIST_YANJING, MAKEUP_LIST_YANJING, 12, "ss_tongkong_ui", {"icon_dressup_yanjing", "icon_dressup_nv_yanjing"}},
    {MAKEUP_LIST_MEIMAO1, MAKEUP_LIST_MEIMAO3, 6,  "ss_meimao_ui",   {"icon_makeup_meimao", "icon_makeup_nv_meimao"}},
    {MAKEUP_LIST_YANYING, MAKEUP_LIST_YANYING, 12, "ss_yanying_ui",  {"icon_makeup_yanying", "icon_makeup_nv_yanying"}},
    {MAKEUP_LIST_YANXIAN, MAKEUP_LIST_YANXIAN, 12, "ss_yanxian_ui",  {"icon_makeup_yanxian", "icon_makeup_nv_yanxian"}},
    {MAKEUP_LIST_SAIHONG, MAKEUP_LIST_SAIHONG, 12, "ss_saihong_ui",  {"icon_makeup_saihong", "icon_makeup_nv_saihong"}},
    {MAKEUP_LIST_KOUHONG, MAKEUP_LIST_KOUHONG, 12, "ss_kouhong_ui",  {"icon_makeup_kouhong", "icon_makeup_nv_kouhong"}},
    {MAKEUP_LIST_JIEMAO1, MAKEUP_LIST_JIEMAO3, 6,  "ss_jiemao_ui",   {"icon_makeup_jiemao", "icon_makeup_nv_jiemao"}},
    {MAKEUP_LIST_TOUFA,   MAKEUP_LIST_TOUFA,   8,  "ss_toufa_ui",    {"icon_dressup_girl_toufa", "icon_dressup_nv_toufa"}},
    {MAKEUP_LIST_TOUSHI,  MAKEUP_LIST_TOUSHI,  8,  "ss_toushi_ui",   {"icon_dressup_girl_toushi", "icon_dressup_nv_toushi"}},
    {MAKEUP_LIST_ERHUAN,  MAKEUP_LIST_ERHUAN,  8,  "ss_erhuan_ui",   {"icon_dressup_girl_erhuan", "icon_dressup_nv_erhuan"}},
};
// clang-format on

DataManager* data() {
    return DataManager::getInstance();
}
}  // namespace

// The count comes from the array's size, so a row added to kLayers is reported without further
// change. The count pointer must not be null.
const MAKEUP_LAYER* MakeUpTable::getLayers(int* count) {
    *count = static_cast<int>(sizeof(kLayers) / sizeof(kLayers[0]));
    return kLayers;
}

const MAKEUP_LAYER* MakeUpTable::findLayer(const std::string& name) {
    // Comparing a std::string with the row's char pointer compares the text, not the address.
    for (const MAKEUP_LAYER& layer : kLayers)
        if (name == layer.name) return &layer;
    return nullptr;
}

// A bottle leads to the same row as its brush: "jiemaoping2" and "jiemao2" both give wand 2. The
// bottle is tested for null first because comparing a std::string with a null pointer is
// undefined.
const MAKEUP_BRUSH* MakeUpTable::findBrush(const std::string& nodeName) {
    for (const MAKEUP_BRUSH& brush : kBrushes)
        if (nodeName == brush.node || (brush.bottle && nodeName == brush.bottle)) return &brush;
    return nullptr;
}

// A list kind occurs in at most one brush row, so the first match is the only one. Null is a
// normal answer for YANJING, TOUFA, TOUSHI and ERHUAN, which have no brush.
const MAKEUP_BRUSH* MakeUpTable::findBrushByList(int kind) {
    for (const MAKEUP_BRUSH& brush : kBrushes)
        if (brush.list == kind) return &brush;
    return nullptr;
}

// Both ends of a row's range count: kind 4 falls in the row from 3 to 5, so the three eyebrow
// pencils share six cell pictures while each keeps its own kind. MAKEUP_LIST_NONE is 1, below
// every row, and gives null.
const MAKEUP_LIST_ROW* MakeUpTable::findList(int kind) {
    for (const MAKEUP_LIST_ROW& row : kLists)
        if (kind >= row.first && kind <= row.last) return &row;
    return nullptr;
}

// Brushes of one layer share one value, so once 5 is stored for "jiemao" all three wands paint
// from their picture number 5. An unknown layer reads as 0.
int MakeUpTable::getValue(const std::string& layer) {
    if (layer == "meimao") return data()->getMeiMao();
    if (layer == "jiemao") return data()->getJieMao();
    if (layer == "yanxian") return data()->getYanXian();
    if (layer == "yanying") return data()->getYanYing();
    if (layer == "saihong") return data()->getSaiHong();
    if (layer == "kouhong") return data()->getKouHong();
    return 0;
}

// The names exclude each other, so at most one setter runs; an unknown name stores nothing.
void MakeUpTable::setValue(const std::string& layer, int value) {
    if (layer == "meimao") data()->setMeiMao(value);
    if (layer == "jiemao") data()->setJieMao(value);
    if (layer == "yanxian") data()->setYanXian(value);
    if (layer == "yanying") data()->setYanYing(value);
    if (layer == "saihong") data()->setSaiHong(value);
    if (layer == "kouhong") data()->setKouHong(value);
}

// "ss_meimao2_5.png" for pencil 2 with eyebrow value 5; "ss_yanxian3.png" for eyeliner 3.
std::string MakeUpTable::getSourceName(const MAKEUP_BRUSH& brush) {
    std::string name = std::string("ss_") + brush.layer;
    // Number 0 marks a single brush, whose file names have no brush number in the middle.
    if (brush.number > 0) name += std::to_string(brush.number) + "_";
    return name + std::to_string(getValue(brush.layer)) + ".png";
}

// Follows the pattern of getSourceName with the tip prefix: pencil 2 at value 5 gives
// "ss_2/ss_shiyong/shuatou/ss_meimaose2_5.png", and the lipstick at value 4 ends in
// "ss_kouhong4.png".
std::string MakeUpTable::getTipPicture(const MAKEUP_BRUSH& brush) {
    std::string name = std::string("ss_2/ss_shiyong/shuatou/") + brush.tipPrefix;
    if (brush.number > 0) name += std::to_string(brush.number) + "_";
    return name + std::to_string(getValue(brush.layer)) + ".png";
}

}  // namespace vg
