/*
 * Holds the constant tables of the three dress-up screens and the lookups that the bar, the item
 * list and the gift box make in them. A tap arrives as a node name and is matched against one
 * screen's rows; a bare category number is searched in all three tables. The result is a row whose
 * member pointers the caller applies to the play state or to the screen, so a row must pair the
 * setter and the builder of the same slot.
 */
#include "game/dressup/DressUpCatalogue.h"

#include <iterator>

#include "game/dressup/SaveFaceView.h"
#include "game/state/DataManager.h"

namespace vg {

namespace {

using DM = DataManager;
using SF = SaveFaceView;

// The girl: 16 dresses, 12 of everything else.
const DRESSUP_SCREEN kGirl{
    "3_bj.csb",
    "3.csb",
    "3_ui.csb",
    &SF::addSaveFace,
    {&SF::addXiangLian, &SF::addLianYiQun, &SF::addShouChi, &SF::addXieZi, &SF::addTouFa,
     &SF::addTouShi, &SF::addErHuan, &SF::addShouLian},
    {
        {DRESSUP_GIRL_LIANYIQUN, "lianyiqun", "ss_3/ss_ui/ss_yifu", "icon_dressup_girl_lianyiqun",
         &DM::setDressLianYiQun, &SF::addLianYiQun, "lianyiqun", 16},
        {DRESSUP_GIRL_XIANGLIAN, "xianglian", "ss_3/ss_ui/ss_xianglian_ui",
         "icon_dressup_girl_xianglian", &DM::setDressXiangLian, &SF::addXiangLian, "xianglian", 12},
        {DRESSUP_GIRL_SHOULIAN, "shoulian", "ss_3/ss_ui/ss_shoulian_ui",
         "icon_dressup_girl_shoulian", &DM::setDressShouLian, &SF::addShouLian, "shoulian", 12},
        {DRESSUP_GIRL_SHOUCHI, "shouchi", "ss_3/ss_ui/ss_shouna_ui", "icon_dressup_girl_shouchi",
         &DM::setDressShouChi, &SF::addShouChi, "shouchi", 12},
        {DRESSUP_GIRL_XIEZI, "xiezi", "ss_3/ss_ui/ss_xiezi_ui", "icon_dressup_girl_xiezi",
         &DM::setDressXieZi, &SF::addXieZi, "xiezi", 12},
    },
    "3_jindu_nv.csb",
    "ss_5nanzhuangban/ss_jindutiao/nvhaixing.png"};

// Each of the six start builders has a category here, so everything dressed at set-up can also be
// changed, and the progress has six slots. The null face must be tested before it is called.
const DRESSUP_SCREEN kNan{
    "5_nan_bj.csb",
    "5_nan.csb",
    "5_nan_ui.csb",
    nullptr,
    {&SF::addNanLingJie, &SF::addNanShangYi, &SF::addNanShouChi, &SF::addNanTouFa, &SF::addNanXiaYi,
     &SF::addNanXieZi},
    {
        {DRESSUP_NAN_TOUFA, "toufa", "ss_5nanzhuangban/ss_ui/ss_toufa_ui", "icon_dressup_nan_toufa",
         &DM::setNanTouFa, &SF::addNanTouFa, "toufa", 12},
        {DRESSUP_NAN_LINGJIE, "lingjie", "ss_5nanzhuangban/ss_ui/ss_lingjie_ui",
         "icon_dressup_nan_lingjie", &DM::setNanLingJie, &SF::addNanLingJie, "lingjie", 12},
        {DRESSUP_NAN_SHANGYI, "shangyi", "ss_5nanzhuangban/ss_ui/ss_yifu_ui",
         "icon_dressup_nan_shangyi", &DM::setNanShangYi, &SF::addNanShangYi, "shangyi", 12},
        {DRESSUP_NAN_XIAYI, "xiayi", "ss_5nanzhuangban/ss_ui/ss_kuzi_ui", "icon_dressup_nan_xiayi",
         &DM::setNanXiaYi, &SF::addNanXiaYi, "xiayi", 12},
        {DRESSUP_NAN_SHOUCHI, "shouchi", "ss_5nanzhuangban/ss_ui/ss_shouna_ui",
         "icon_dressup_nan_shouchi", &DM::setNanShouChi, &SF::addNanShouChi, "shouchi", 12},
        {DRESSUP_NAN_XIEZI, "xiezi", "ss_5nanzhuangban/ss_ui/ss_xiezi_ui", "icon_dressup_nan_xiezi",
         &DM::setNanXieZi, &SF::addNanXieZi, "xiezi", 12},
    },
    "3_jindu_nan.csb",
    "ss_5nanzhuangban/ss_jindutiao/nanhaixing.png"};

// Eight start builders but five categories: TouFa, TouShi and ErHuan are put on at set-up and have
// no button on this screen. The dress has 12 items here, not 16 as in kGirl, which suits
// DressUpLiWuView::drawItems: it goes above 12 for the girl's dress only.
const DRESSUP_SCREEN kNv{
    "5_nv_bj.csb",
    "5_nv.csb",
    "5_nv_ui.csb",
    &SF::addSaveNvFace,
    {&SF::addNvTouFa, &SF::addNvTouShi, &SF::addNvErHuan, &SF::addNvLianYiQun, &SF::addNvShouChi,
     &SF::addNvShouLian, &SF::addNvXiangLian, &SF::addNvXieZi},
    {
        {DRESSUP_NV_LIANYIQUN, "lianyiqun", "ss_6/ss_ui/ss_yifu", "icon_dressup_nv_lianyiqun",
         &DM::setNvLianYiQun, &SF::addNvLianYiQun, "lianyiqun", 12},
        {DRESSUP_NV_XIANGLIAN, "xianglian", "ss_6/ss_ui/ss_xianglian_ui",
         "icon_dressup_nv_xianglian", &DM::setNvXiangLian, &SF::addNvXiangLian, "xianglian", 12},
        {DRESSUP_NV_SHOULIAN, "shoulian", "ss_6/ss_ui/ss_shoulian_ui", "icon_dressup_nv_shoulian",
         &DM::setNvShouLian, &SF::addNvShouLian, "shoulian", 12},
        {DRESSUP_NV_SHOUCHI, "shouchi", "ss_6/ss_ui/ss_shouna_ui", "icon_dressup_nv_shouchi",
         &DM::setNvShouChi, &SF::addNvShouChi, "shouchi", 12},
        {DRESSUP_NV_XIEZI, "xiezi", "ss_6/ss_ui/ss_xiezi_ui", "icon_dressup_nv_xiezi",
         &DM::setNvXieZi, &SF::addNvXieZi, "xiezi", 12},
    },
    "3_jindu_nv.csb",
    "ss_5nanzhuangban/ss_jindutiao/nvhaixing.png"};

// In the order of DRESSUP_CHARACTER.
const DRESSUP_SCREEN* const kScreens[] = {&kGirl, &kNan, &kNv};

// Returns a pointer into the constant table, so the caller may keep it and must not delete it. The
// first match wins, so button and cell names must be unique within a screen. Across screens button
// names do repeat: "shouchi" is in all three.
template <class Match>
const DRESSUP_CATEGORY* findIn(const DRESSUP_SCREEN& screen, Match match) {
    for (const auto& category : screen.categories)
        if (match(category)) return &category;
    return nullptr;
}

}  // namespace

const DRESSUP_SCREEN& DressUpCatalogue::getScreen(DRESSUP_CHARACTER who) {
    auto row = std::size_t(who);
    // A value past the last row falls back to the girl's table: 2 gives kNv, 3 gives kGirl.
    return row < std::size(kScreens) ? *kScreens[row] : kGirl;
}

// Needs no screen because the type numbers differ between the tables: 9 passes the girl's rows (2
// to 6) and stops at the boy's shangyi row.
const DRESSUP_CATEGORY* DressUpCatalogue::findCategory(int type) {
    for (const DRESSUP_SCREEN* screen : kScreens) {
        auto found = findIn(*screen, [type](const DRESSUP_CATEGORY& c) { return c.type == type; });
        if (found) return found;
    }
    return nullptr;
}

const DRESSUP_CATEGORY* DressUpCatalogue::findByButton(const DRESSUP_SCREEN& screen,
                                                       const std::string& name) {
    // The std::string on the left makes this a comparison of text, not of addresses. A node name
    // without a row gives null, which callers use to ignore the tap.
    return findIn(screen, [&name](const DRESSUP_CATEGORY& c) { return name == c.button; });
}

const DRESSUP_CATEGORY* DressUpCatalogue::findByCell(const DRESSUP_SCREEN& screen,
                                                     const std::string& name) {
    return findIn(screen, [&name](const DRESSUP_CATEGORY& c) { return name == c.cellName; });
}

// Does not check n; callers keep it within 1..itemCount. Item 3 of the boy's shangyi gives
// "ss_5nanzhuangban/ss_ui/ss_yifu_ui3.png".
std::string DressUpCatalogue::getIconFile(const DRESSUP_CATEGORY& category, int n) {
    return std::string(category.iconPrefix) + std::to_string(n) + ".png";
}

}  // namespace vg
