/*
 * Supplies the second girl's file names, lock names and look table to the makeup code that both
 * girls share. The class adds no fields: the partner is read from DataManager when a name is
 * needed, so one shared instance serves both variants. The layout and the variant folder test for
 * the same partner number and have to change together.
 */
#include "game/beauty/MakeUpSecondGirl.h"

#include "game/dressup/SaveFaceView.h"
#include "game/state/DataManager.h"

namespace vg {

namespace {
const char* const kFolder = "ss_5nvhuazhuang/ss_zhuangban/";
}

const MakeUpSecondGirl* MakeUpSecondGirl::getInstance() {
    // Created on first use and never deleted, so pointers to it stay valid for the whole run.
    static const MakeUpSecondGirl* girl = new MakeUpSecondGirl();
    return girl;
}

std::string MakeUpSecondGirl::getVariant() {
    return DataManager::getInstance()->getSelectPartner() == 3 ? "nv1" : "nv2";
}

std::string MakeUpSecondGirl::getLayoutFile() const {
    return DataManager::getInstance()->getSelectPartner() == 3 ? "5_huazhuang1.csb"
                                                               : "5_huazhuang2.csb";
}

std::string MakeUpSecondGirl::getLayerFolder(const std::string& layer) const {
    // For partner 3, "kouhong" gives "ss_5nvhuazhuang/ss_zhuangban/nv1/", while "meimao" gives the
    // same path without "nv1/".
    if (layer == "jiemao" || layer == "kouhong") return kFolder + getVariant() + "/";
    return kFolder;
}

// Both variants of lashes and lipstick, whatever the partner, so no painting survives.
std::vector<std::string> MakeUpSecondGirl::getLeavingPictures() const {
    // The file names repeat the starting pictures in kLayers of MakeUpTable.cpp; a change there
    // needs the same change here.
    const std::string p = kFolder;
    return {p + "nv1/ss_jiemao0.png",  p + "nv2/ss_jiemao0.png", p + "nv1/ss_kouhong1.png",
            p + "nv2/ss_kouhong1.png", p + "ss_meimao1_1.png",   p + "ss_saihong0.png",
            p + "ss_yanxian1.png",     p + "ss_yanying0.png"};
}

std::string MakeUpSecondGirl::getListFolder() const {
    return "ss_5nvhuazhuang/ss_ui/";
}

std::string MakeUpSecondGirl::getLockName(const MAKEUP_LIST_ROW& row) const {
    return row.lockNames[1];
}

const std::vector<MAKEUP_LOOK>& MakeUpSecondGirl::getLooks() const {
    // These four kinds have no brush in MakeUpTable, so a pick from them has to be handled as a
    // look and not as a layer value.
    static const std::vector<MAKEUP_LOOK> looks = {
        {MAKEUP_LIST_ERHUAN, &DataManager::setNvErHuan, &SaveFaceView::addNvMakeUpErHuan, 0, true},
        {MAKEUP_LIST_TOUFA, &DataManager::setNvTouFa, &SaveFaceView::addNvMakeUpTouFa, 1, true},
        {MAKEUP_LIST_TOUSHI, &DataManager::setNvTouShi, &SaveFaceView::addNvMakeUpTouShi, 0, true},
        {MAKEUP_LIST_YANJING, &DataManager::setNvYanJing, &SaveFaceView::addNvMakeUpYanJing, 1,
         false},
    };
    return looks;
}

}  // namespace vg
