#pragma once
// The one gate to the audio engine: looping music, one-shot and looping effects, and the
// stored on/off switch (music keeps running at volume 0 while sound is off).
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/SoleInstance.h"

namespace vg {

/// A looping effect that was started and not yet stopped.
struct LOOPEFFECT {
    std::string name;
    unsigned int id = 0;
};

class SoundManager : public ge::SoleInstance<SoundManager> {
  public:
    virtual bool getSoundFlag() { return soundFlag_; }
    virtual void setSoundFlag(bool on) { soundFlag_ = on; }

    /// Restarts the music with `file`, looping (volume 0 while sound is off).
    void onPlayBgSound(const std::string& file);
    /// The effect's id, or 0 when sound is off or the file cannot play.
    unsigned int onPlayEffect(const std::string& file);
    /// "doudou.mp3", the list tap.
    void playClickToolDouDou();
    void onStopEffect(unsigned int id);
    void onPlayLoopEffect(const std::string& file);
    /// Stops the first running loop effect started with `file`.
    void onStopLoopEffect(const std::string& file);
    void onStopAllLoopEffect();
    void onStopAllEffect();
    /// Runs with the new value after the player turns the switch: the stored settings keep it
    /// (not this class, which they sit on).
    void setSwitchHook(std::function<void(bool on)> hook) { onSwitched_ = std::move(hook); }
    /// The player switched sound off / on; the switch is stored.
    void onStopSound();
    void onPlaySound();
    /// Music down / up around a rewarded video (only while sound is on).
    void onStopBgSoundAD();
    void onPlayBgSoundAD();

    const std::vector<LOOPEFFECT>& getLoopEffects() const { return loopEffects_; }
    /// The last effects started (one-shot and looping), oldest first, at most 64: lets
    /// tests and the scene dump see what was heard.
    const std::vector<std::string>& getPlayedEffects() const { return played_; }
    int countPlayed(const std::string& file) const;

  private:
    friend class ge::SoleInstance<SoundManager>;
    SoundManager() = default;
    virtual ~SoundManager() = default;
    bool soundFlag_ = true;
    int startEffect(const std::string& file, bool loop);
    std::vector<LOOPEFFECT> loopEffects_;
    std::vector<std::string> played_;
    std::function<void(bool on)> onSwitched_;
};

}  // namespace vg
