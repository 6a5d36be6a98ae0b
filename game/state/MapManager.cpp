/*
 * Builds the level list and maps each level to its screen, asking DataManager for the partner at
 * level 5.
 */
#include "game/state/MapManager.h"

#include "game/state/DataManager.h"

namespace vg {

MapManager::MapManager() {
    // Levels start closed; LocalManager::onReadLocal opens them.
    for (int id = 1; id <= 6; ++id) maps_.push_back(MAP_TYPE{id, false});
}

MAP_TYPE MapManager::getMap(int id) {
    for (const MAP_TYPE& level : maps_) {
        // Returns a copy, so changing it doesn't alter the list.
        if (level.id == id) return level;
    }
    return MAP_TYPE{id, false};
}

CURRENTSCENE MapManager::getSceneForLevel(int level) {
    switch (level) {
        case 1:
            return SCENE_MASK;
        case 2:
            return SCENE_MAKEUP;
        case 3:
            return SCENE_DRESSUP;
        case 4:
            return SCENE_SELECTPARTNER;
        case 5: {
            int partner = DataManager::getInstance()->getSelectPartner();
            // Evaluated on each call: partner 2 gives SCENE_NANDRESSUP, partner 3 SCENE_NVMAKEUP.
            return (partner == 1 || partner == 2) ? SCENE_NANDRESSUP : SCENE_NVMAKEUP;
        }
        case 6:
            return SCENE_SHOW;
        default:
            return 0;
    }
}

}  // namespace vg
