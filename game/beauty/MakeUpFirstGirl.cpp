/*
 * Answers the makeup step's questions for the girl whose pictures lie under "ss_2/", with values
 * fixed in the code. Her looks pair a list style with the DataManager setter that stores a pick
 * and the SaveFaceView builder that shows it.
 */
#include "game/beauty/MakeUpFirstGirl.h"

#include "game/dressup/SaveFaceView.h"
#include "game/state/DataManager.h"

namespace vg {

const MakeUpFirstGirl* MakeUpFirstGirl::getInstance() {
    static const MakeUpFirstGirl* girl = new MakeUpFirstGirl();
    return girl;
}

std::string MakeUpFirstGirl::getLayoutFile() const {
    return "2.csb";
}

// The layer name is ignored, because all her layers share one folder.
std::string MakeUpFirstGirl::getLayerFolder(const std::string&) const {
    return "ss_2/ss_zhuangban/";
}

std::vector<std::string> MakeUpFirstGirl::getLeavingPictures() const {
    // Repeats the path from getLayerFolder, so a moved folder has to be changed in both places.
    const std::string p = "ss_2/ss_zhuangban/";
    return {p + "ss_jiemao0.png",  p + "ss_kouhong1.png", p + "ss_meimao1_1.png",
            p + "ss_saihong0.png", p + "ss_yanxian1.png", p + "ss_yanying0.png"};
}

std::string MakeUpFirstGirl::getListFolder() const {
    return "ss_2/ss_ui/";
}

std::string MakeUpFirstGirl::getLockName(const MAKEUP_LIST_ROW& row) const {
    return row.lockNames[0];
}

const std::vector<MAKEUP_LOOK>& MakeUpFirstGirl::getLooks() const {
    // The number is what a clear cell stores: 1 for hair and eyes, 0 for earrings and head
    // ornament. Only the eye row is not built at the start.
    static const std::vector<MAKEUP_LOOK> looks = {
        {MAKEUP_LIST_ERHUAN, &DataManager::setDressErHuan, &SaveFaceView::addMakeUpErHuan, 0, true},
        {MAKEUP_LIST_TOUFA, &DataManager::setDressTouFa, &SaveFaceView::addMakeUpTouFa, 1, true},
        {MAKEUP_LIST_TOUSHI, &DataManager::setDressTouShi, &SaveFaceView::addMakeUpTouShi, 0, true},
        {MAKEUP_LIST_YANJING, &DataManager::setDressYanJing, &SaveFaceView::addMakeUpYanJing, 1,
         false},
    };
    return looks;
}

}  // namespace vg
