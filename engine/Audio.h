#pragma once
// Music and sound effects on SDL2_mixer, by file name (through the search paths). Works
// with SDL's dummy audio driver; when no device opens, every call is a silent no-op.
#include <string>

namespace ge {

class Audio {
public:
    static Audio* getInstance();
    /// Opens the device on first use; false when no audio is available.
    bool ensureOpen();
    /// Plays music; keeps playing at volume 0.
    void playMusic(const std::string& file, bool loop = true);
    void stopMusic();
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
};

}  // namespace ge
