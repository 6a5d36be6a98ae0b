/*
 * Starting an effect is refused while the sound flag is off, whereas music is started anyway at
 * volume 0, so switching sound on only has to raise the volume. Looping effects are remembered by
 * file name with their engine id until they are stopped, and both kinds of effect leave their name
 * in a short history. The two switch methods change the flag first and run the hook last, so the
 * hook sees the finished state.
 */
#include "game/state/SoundManager.h"

#include <algorithm>

#include "engine/Audio.h"

namespace vg {

namespace {

ge::Audio* audio() {
    return ge::Audio::getInstance();
}

/// The engine's id as the game keeps it: 0 for "nothing is playing".
unsigned int toEffectId(int id) {
    return id > 0 ? static_cast<unsigned int>(id) : 0u;
}

}  // namespace

int SoundManager::startEffect(const std::string& file, bool loop) {
    // Makes room before adding, so the history stays within 64 names: the 65th effect pushes out
    // the first, and countPlayed counts only what is left.
    if (played_.size() >= 64) played_.erase(played_.begin());
    played_.push_back(file);
    return audio()->playEffect(file, loop, 1.f, 0.f, 1.f);
}

int SoundManager::countPlayed(const std::string& file) const {
    return static_cast<int>(std::count(played_.begin(), played_.end(), file));
}

void SoundManager::onPlayBgSound(const std::string& file) {
    audio()->stopMusic();
    audio()->playMusic(file, true);
    if (!soundFlag_) audio()->setMusicVolume(0.f);
}

unsigned int SoundManager::onPlayEffect(const std::string& file) {
    if (!soundFlag_) return 0;
    return toEffectId(startEffect(file, false));
}

void SoundManager::playClickToolDouDou() {
    if (soundFlag_) startEffect("doudou.mp3", false);
}

void SoundManager::onStopEffect(unsigned int id) {
    if (id != 0 && soundFlag_) audio()->stopEffect(static_cast<int>(id));
}

void SoundManager::onPlayLoopEffect(const std::string& file) {
    if (!soundFlag_) return;
    unsigned int id = toEffectId(startEffect(file, true));
    // Recorded even with id 0, when nothing is playing; the stop methods skip the engine call for
    // such an entry but still remove it.
    loopEffects_.push_back(LOOPEFFECT{file, id});
}

void SoundManager::onStopLoopEffect(const std::string& file) {
    for (auto it = loopEffects_.begin(); it != loopEffects_.end(); ++it) {
        if (it->name != file) continue;
        if (it->id != 0) audio()->stopEffect(static_cast<int>(it->id));
        loopEffects_.erase(it);
        return;
    }
}

void SoundManager::onStopAllLoopEffect() {
    for (const LOOPEFFECT& loop : loopEffects_) {
        if (loop.id != 0) audio()->stopEffect(static_cast<int>(loop.id));
    }
    loopEffects_.clear();
}

void SoundManager::onStopAllEffect() {
    onStopAllLoopEffect();
    audio()->stopAllEffects();
}

void SoundManager::onStopSound() {
    soundFlag_ = false;
    audio()->stopAllEffects();
    // stopAllEffects has ended these loops, and onPlaySound does not start them again.
    loopEffects_.clear();
    audio()->setMusicVolume(0.f);
    if (onSwitched_) onSwitched_(soundFlag_);
}

void SoundManager::onPlaySound() {
    soundFlag_ = true;
    audio()->setMusicVolume(1.f);
    if (onSwitched_) onSwitched_(soundFlag_);
}

void SoundManager::onStopBgSoundAD() {
    if (soundFlag_) audio()->setMusicVolume(0.f);
}

void SoundManager::onPlayBgSoundAD() {
    if (soundFlag_) audio()->setMusicVolume(1.f);
}

}  // namespace vg
