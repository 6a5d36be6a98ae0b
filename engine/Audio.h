#pragma once
// Music and sound effects on SDL2_mixer, by file name (through the search paths). Works
// with SDL's dummy audio driver; when no device opens, every call is a silent no-op.
#include <string>
#include <unordered_map>

#include "engine/SoleInstance.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace ge {

class Audio : public SoleInstance<Audio> {
  public:
    /// Opens the device on first use; false when no audio is available.
    bool ensureOpen();
    /// Plays music; keeps playing at volume 0. Music whose file is not there yet (a host
    /// that fetches files late) is kept asked for until startLateMusic finds it.
    void playMusic(const std::string& file, bool loop = true);
    void stopMusic();
    /// Starts the music asked for before its file was there, once it is; true when it did.
    /// A host that brings files late calls this as they arrive.
    bool startLateMusic();
    /// The music asked for whose file has not arrived; empty when none waits.
    const std::string& getLateMusicFile() const { return lateMusic_; }
    bool isMusicPlaying() const;
    const std::string& getMusicFile() const;
    /// 0..1.
    void setMusicVolume(float volume);
    float getMusicVolume() const;
    /// An id > 0, or -1 when the file is missing or no channel is free.
    int playEffect(const std::string& file, bool loop = false, float pitch = 1.f, float pan = 0.f,
                   float gain = 1.f);
    void stopEffect(int id);
    void stopAllEffects();
    bool isEffectPlaying(int id) const;
    void preloadEffect(const std::string& file);
    void unloadAll();
    void close();
    /// The app left the front: the music and every sounding effect hold where they are, and
    /// what starts meanwhile starts held.
    void pauseAll();
    /// Back in front: what was held sounds on.
    void resumeAll();
    bool isPaused() const { return paused_; }
    /// True while the music is held by pauseAll.
    bool isMusicHeld() const;
    /// True while the effect is held by pauseAll.
    bool isEffectHeld(int id) const;

  private:
    friend class SoleInstance<Audio>;
    Audio();
    ~Audio();
    Mix_Chunk* chunkFor(const std::string& file);
    Mix_Chunk* pitchedChunkFor(const std::string& file, float pitch);
    /// The channel an effect id plays on, or -1 when it ended or was stopped.
    int channelOf(int id) const;

    bool open_ = false;
    bool failed_ = false;
    bool paused_ = false;
    std::string musicFile_;
    std::string lateMusic_;
    bool lateLoop_ = true;
    Mix_Music* music_ = nullptr;
    float musicVolume_ = 1.f;
    int nextId_ = 1;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  ///< by full path
    std::unordered_map<int, int> channelIds_;             ///< channel -> effect id
};

}  // namespace ge
