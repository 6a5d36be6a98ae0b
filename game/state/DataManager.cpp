#include "game/state/DataManager.h"

namespace vg {

DataManager::~DataManager() {
    // The saved faces are held here for the run (SaveFaceView hands them over retained).
    if (saveFace_) saveFace_->release();
    if (saveNvFace_) saveNvFace_->release();
}

}  // namespace vg
