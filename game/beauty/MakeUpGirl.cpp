#include "game/beauty/MakeUpGirl.h"

#include "game/dressup/SaveFaceView.h"
#include "game/state/DataManager.h"

namespace vg {

void MakeUpGirl::addLooks(SaveFaceView* screen) const {
    for (const MAKEUP_LOOK& look : getLooks())
        if (look.shownAtStart) (screen->*look.builder)(false);
}

bool MakeUpGirl::onPickLook(SaveFaceView* screen, int style, int n) const {
    for (const MAKEUP_LOOK& look : getLooks()) {
        if (look.style != style) continue;
        (DataManager::getInstance()->*look.setter)(n != 0 ? n : look.clearValue);
        (screen->*look.builder)(n != 0);
        return true;
    }
    return false;
}

std::string MakeUpGirl::getStartPicture(const MAKEUP_LAYER& layer) const {
    return getLayerFolder(layer.name) + layer.start;
}

std::string MakeUpGirl::getSourcePicture(const MAKEUP_BRUSH& brush) const {
    return getLayerFolder(brush.layer) + MakeUpTable::getSourceName(brush);
}

}  // namespace vg
