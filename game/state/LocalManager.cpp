/*
 * Connects the sound switch to the user defaults, reading it at start and writing it through a
 * hook.
 */
#include "game/state/LocalManager.h"

#include "engine/UserDefault.h"
#include "game/state/MapManager.h"
#include "game/state/SoundManager.h"

namespace vg {

namespace {
const char* const SOUND_KEY = "sound_flag";
}

LocalManager::LocalManager() {
    // The hook captures this object, so it must not be called after the manager is gone.
    SoundManager::getInstance()->setSwitchHook([this](bool on) { onWriteLocal_Sound(on); });
}

void LocalManager::onReadLocal() {
    // Iterates by reference, since copies would leave the stored levels closed.
    for (MAP_TYPE& level : MapManager::getInstance()->getMapList()) level.open = true;
    bool sound = ge::UserDefault::getInstance()->getBoolForKey(SOUND_KEY, true);
    SoundManager::getInstance()->setSoundFlag(sound);
}

void LocalManager::onWriteLocal_Sound(bool on) {
    ge::UserDefault::getInstance()->setBoolForKey(SOUND_KEY, on);
}

}  // namespace vg
