/*
 * Plays one piece of music and up to 32 overlapping effects through SDL_mixer, opening the device
 * on first need. File names resolve to full paths; decoded effects and their pitched copies share
 * one cache, which owns them until unloadAll. Callers know effects by rising ids, stored under the
 * mixer channel they started on, so an old id cannot reach a newer sound on the same channel. The
 * paused flag is kept apart from the mixer, so sounds started while paused are held at once.
 */
#include "engine/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/AudioPitch.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/RunState.h"

namespace ge {

namespace {

constexpr int kEffectChannels = 32;

int mixerVolume(float volume) {
    return int(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

// SDL_mixer pans with two gains; pan -1 is full left, 1 full right.
void applyPan(int channel, float pan) {
    // Pan 0.5 gives left 128 and right 255: the far side is lowered and the near side stays at
    // full gain.
    float p = std::clamp(pan, -1.f, 1.f);
    auto left = Uint8(std::lround(255.f * std::min(1.f, 1.f - p)));
    auto right = Uint8(std::lround(255.f * std::min(1.f, 1.f + p)));
    Mix_SetPanning(channel, left, right);
}

// Pitched copies are cached beside their source, keyed by pitch in hundredths.
std::string pitchedKey(const std::string& path, float pitch) {
    // Pitch 1.5 of a.wav gives "a.wav@150"; pitches that round to the same hundredth share one
    // copy.
    return path + "@" + std::to_string(std::lround(pitch * 100.f));
}

}  // namespace

Audio::Audio() {
    // The run's sounds stop with the stage, before the managers that started them go.
    RunState::current().addTearDownStep([this] { close(); });
}

Audio::~Audio() {
    close();
}

bool Audio::ensureOpen() {
    // A failed open is remembered, so later calls return at once and do not try the device or log
    // again.
    if (open_ || failed_) return open_;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        logWarning(std::string("audio unavailable: ") + SDL_GetError());
        failed_ = true;
        return false;
    }
    Mix_Init(MIX_INIT_MP3);
    Mix_AllocateChannels(kEffectChannels);
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    open_ = true;
    return true;
}

void Audio::playMusic(const std::string& file, bool loop) {
    if (!ensureOpen()) return;
    stopMusic();
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty() && !file.empty()) {
        // Not there yet: it starts when it arrives, unless other music is asked for first.
        logWarning("music not there yet: " + file);
        lateMusic_ = file;
        lateLoop_ = loop;
        return;
    }
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
        logWarning("music not playable: " + file);
        return;
    }
    musicFile_ = file;
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    Mix_PlayMusic(music_, loop ? -1 : 1);
    if (paused_) Mix_PauseMusic();
}

bool Audio::startLateMusic() {
    if (lateMusic_.empty() || FileUtils::getInstance()->fullPathForFilename(lateMusic_).empty())
        return false;
    // Copied because playMusic takes a reference and stopMusic inside it clears lateMusic_, which
    // would empty the name before it is looked up.
    std::string file = lateMusic_;
    playMusic(file, lateLoop_);
    return isMusicPlaying();
}

void Audio::stopMusic() {
    // Cleared even with the device closed, or a stopped request could still start when its file
    // arrives.
    lateMusic_.clear();
    if (!open_) return;
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicFile_.clear();
}

bool Audio::isMusicPlaying() const {
    return open_ && music_ && Mix_PlayingMusic() != 0;
}

const std::string& Audio::getMusicFile() const {
    return musicFile_;
}

void Audio::setMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.f, 1.f);
    if (open_) Mix_VolumeMusic(mixerVolume(musicVolume_));
}

float Audio::getMusicVolume() const {
    return musicVolume_;
}

Mix_Chunk* Audio::chunkFor(const std::string& file) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) return nullptr;
    auto found = chunks_.find(path);
    if (found != chunks_.end()) return found->second;
    // The mixer leaks its file handle when decoding fails, so the handle stays ours.
    SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
    Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 0) : nullptr;
    if (stream) SDL_RWclose(stream);
    if (!chunk) logWarning("sound not decodable: " + file);
    // A null is cached too, so a file that fails to decode is not tried again until unloadAll; a
    // missing file returned earlier without an entry, so it is looked for again.
    chunks_[path] = chunk;
    return chunk;
}

Mix_Chunk* Audio::pitchedChunkFor(const std::string& file, float pitch) {
    Mix_Chunk* plain = chunkFor(file);
    if (!plain || std::lround(pitch * 100.f) == 100) return plain;
    std::string key = pitchedKey(FileUtils::getInstance()->fullPathForFilename(file), pitch);
    auto found = chunks_.find(key);
    if (found != chunks_.end()) return found->second ? found->second : plain;
    int channels = 0;
    Uint16 format = 0;
    // The mixer converts chunks to the opened device's format on loading, so that format, not the
    // file's, decides whether the samples are 16-bit.
    Mix_QuerySpec(nullptr, &format, &channels);
    Mix_Chunk* pitched =
        format == AUDIO_S16SYS ? makePitchedChunk(plain, pitch, channels) : nullptr;
    chunks_[key] = pitched;
    return pitched ? pitched : plain;
}

int Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    if (!ensureOpen()) return -1;
    Mix_Chunk* chunk = pitchedChunkFor(file, pitch);
    if (!chunk) return -1;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return -1;
    // A channel keeps the volume of its last effect, so it is set on each start.
    Mix_Volume(channel, mixerVolume(gain));
    applyPan(channel, pan);
    if (paused_) Mix_Pause(channel);
    int id = nextId_++;
    // Overwrites the id of a finished effect on this channel, which ends that id.
    channelIds_[channel] = id;
    return id;
}

int Audio::channelOf(int id) const {
    // An effect that ends by itself keeps its entry until the channel is reused, so
    // isEffectPlaying and isEffectHeld also ask Mix_Playing.
    for (const auto& entry : channelIds_) {
        if (entry.second == id) return entry.first;
    }
    return -1;
}

void Audio::stopEffect(int id) {
    int channel = open_ ? channelOf(id) : -1;
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channelIds_.erase(channel);
}

void Audio::stopAllEffects() {
    if (open_) Mix_HaltChannel(-1);
    channelIds_.clear();
}

bool Audio::isEffectPlaying(int id) const {
    int channel = open_ ? channelOf(id) : -1;
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void Audio::preloadEffect(const std::string& file) {
    if (ensureOpen()) chunkFor(file);
}

void Audio::unloadAll() {
    stopAllEffects();
    for (auto& entry : chunks_) {
        if (entry.second) Mix_FreeChunk(entry.second);
    }
    chunks_.clear();
}

void Audio::close() {
    if (!open_) return;
    // Music and chunks are freed while the mixer is still open; ensureOpen can open it afresh
    // afterwards.
    stopMusic();
    unloadAll();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
    failed_ = false;
    paused_ = false;
}

void Audio::pauseAll() {
    paused_ = true;
    if (!open_) return;
    Mix_PauseMusic();
    Mix_Pause(-1);
}

void Audio::resumeAll() {
    paused_ = false;
    if (!open_) return;
    Mix_ResumeMusic();
    Mix_Resume(-1);
}

bool Audio::isMusicHeld() const {
    return isMusicPlaying() && Mix_PausedMusic() != 0;
}

bool Audio::isEffectHeld(int id) const {
    int channel = open_ ? channelOf(id) : -1;
    return channel >= 0 && Mix_Playing(channel) != 0 && Mix_Paused(channel) != 0;
}

}  // namespace ge
