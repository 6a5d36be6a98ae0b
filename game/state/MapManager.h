#pragma once
// The six map levels and the level last chosen (not stored: every launch starts at 1).
#include <vector>

#include "game/state/SceneIds.h"

#include "engine/SoleInstance.h"

namespace vg {

struct MAP_TYPE {
    int id = 0;
    bool open = false;
};

class MapManager : public ge::SoleInstance<MapManager> {
  public:
    virtual int getCurrentMap() { return currentMap_; }
    virtual void setCurrentMap(int level) { currentMap_ = level; }
    /// The record of level `id`; a closed record with that id when there is none.
    MAP_TYPE getMap(int id);
    std::vector<MAP_TYPE>& getMapList() { return maps_; }
    /// The screen a level leads to (level 5 follows the chosen partner); 0 for no level.
    static CURRENTSCENE getSceneForLevel(int level);

  private:
    friend class ge::SoleInstance<MapManager>;
    MapManager();
    virtual ~MapManager() = default;
    std::vector<MAP_TYPE> maps_;
    int currentMap_ = 1;
};

}  // namespace vg
