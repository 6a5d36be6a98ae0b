/*
 * Plays generated WAV files through the engine's audio player and checks which effects and music
 * it reports as playing, under which ids and at what volume. The suite writes a long and a short
 * sound into a temporary folder once, and the tests then drive one shared player, stopping its
 * sounds after each test. The later tests cover music requested before its file exists: the
 * request waits, and a later call starts it unless a stop or another request came in between.
 */
#include "engine/Audio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <SDL.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A mono 16-bit WAV of a square wave, `seconds` long.
void writeWav(const fs::path& path, float seconds) {
    // Five seconds give 110250 samples and 220500 data bytes; 0.05 seconds gives 1102 samples, the
    // fraction being dropped.
    const uint32_t rate = 22050;
    const uint32_t samples = uint32_t(rate * seconds);
    const uint32_t dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    // Both writers emit host byte order, which matches WAV's little-endian fields on a
    // little-endian machine.
    auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    // The sign flips every 50 samples, so a full wave takes 100 samples, about 220 Hz. The cast
    // keeps the two's complement bits of -8000.
    for (uint32_t i = 0; i < samples; ++i) u16((i / 50) % 2 ? 8000 : uint16_t(-8000));
}

// The player is a singleton, so volume and pending requests outlive a test; one that changes the
// volume has to leave it at 1 for the next.
class AudioTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Must run before the device opens. The final 0 keeps a driver already chosen in the
        // environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        dir_ = fs::temp_directory_path() / ("ge_audio_" + std::to_string(getpid()));
        fs::create_directories(dir_);
        writeWav(dir_ / "long.wav", 5.f);
        writeWav(dir_ / "blip.wav", 0.05f);
    }
    static void TearDownTestSuite() {
        ge::Audio::getInstance()->close();
        fs::remove_all(dir_);
    }
    void TearDown() override {
        audio_->stopAllEffects();
        audio_->stopMusic();
    }
    static std::string file(const char* name) { return (dir_ / name).string(); }

    ge::Audio* audio_ = ge::Audio::getInstance();
    static fs::path dir_;
};
fs::path AudioTest::dir_;

TEST_F(AudioTest, EffectIdsStartAndStopIndependently) {
    ASSERT_TRUE(audio_->ensureOpen());
    int looping = audio_->playEffect(file("long.wav"), true);
    int once = audio_->playEffect(file("long.wav"), false, 1.f, -1.f, 0.5f);
    int pitched = audio_->playEffect(file("long.wav"), false, 2.f, 1.f, 1.f);
    ASSERT_GT(looping, 0);
    ASSERT_GT(once, 0);
    ASSERT_GT(pitched, 0);
    EXPECT_NE(looping, once);
    EXPECT_NE(once, pitched);
    EXPECT_TRUE(audio_->isEffectPlaying(looping));
    EXPECT_TRUE(audio_->isEffectPlaying(pitched));

    audio_->stopEffect(once);
    EXPECT_FALSE(audio_->isEffectPlaying(once));
    EXPECT_TRUE(audio_->isEffectPlaying(looping));

    audio_->stopAllEffects();
    EXPECT_FALSE(audio_->isEffectPlaying(looping));
    EXPECT_FALSE(audio_->isEffectPlaying(pitched));
    audio_->stopEffect(looping);  // stopping twice is harmless
}

TEST_F(AudioTest, MissingOrUndecodableSoundsGiveNoId) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // player reads it.
    std::ofstream(dir_ / "junk.wav") << "not a sound";
    EXPECT_EQ(audio_->playEffect(file("absent.wav")), -1);
    EXPECT_EQ(audio_->playEffect(file("junk.wav")), -1);
    EXPECT_FALSE(audio_->isEffectPlaying(-1));
    audio_->preloadEffect(file("absent.wav"));
}

TEST_F(AudioTest, ShortEffectEndsByItself) {
    int id = audio_->playEffect(file("blip.wav"));
    ASSERT_GT(id, 0);
    // Waits at most 200 × 10 ms, two seconds for a 0.05 second sound, and leaves as soon as it
    // ends.
    for (int i = 0; i < 200 && audio_->isEffectPlaying(id); ++i) SDL_Delay(10);
    EXPECT_FALSE(audio_->isEffectPlaying(id));
}

TEST_F(AudioTest, MusicKeepsPlayingAtVolumeZero) {
    audio_->playMusic(file("long.wav"), true);
    ASSERT_TRUE(audio_->isMusicPlaying());
    EXPECT_EQ(audio_->getMusicFile(), file("long.wav"));
    audio_->setMusicVolume(0.f);
    EXPECT_TRUE(audio_->isMusicPlaying());
    EXPECT_FLOAT_EQ(audio_->getMusicVolume(), 0.f);
    // Volumes above the range are clamped: 3 reads back as 1.
    audio_->setMusicVolume(3.f);
    EXPECT_FLOAT_EQ(audio_->getMusicVolume(), 1.f);
    audio_->stopMusic();
    EXPECT_FALSE(audio_->isMusicPlaying());
    EXPECT_EQ(audio_->getMusicFile(), "");

    audio_->playMusic(file("absent.mp3"));
    EXPECT_FALSE(audio_->isMusicPlaying());
}

// A host that fetches files late: the music asked for before its file arrived starts once it
// is there, unless the game stopped it or asked for other music meanwhile.
TEST_F(AudioTest, LateMusicStartsWhenItsFileArrives) {
    const fs::path late = dir_ / "late.wav";
    const fs::path other = dir_ / "other.wav";
    struct Case {
        const char* name;
        // A plain function pointer takes only lambdas without captures, so the other file's path
        // is passed in as an argument.
        void (*meanwhile)(ge::Audio*, const std::string&);
        std::string expectedMusic;  // empty: nothing plays
    };
    const std::string otherFile = other.string();
    const Case cases[] = {
        {"nothing else happens", [](ge::Audio*, const std::string&) {}, late.string()},
        {"the music is stopped", [](ge::Audio* a, const std::string&) { a->stopMusic(); }, ""},
        {"other music is asked for",
         [](ge::Audio* a, const std::string& o) { a->playMusic(o, true); }, otherFile},
    };
    writeWav(other, 5.f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case wrote this file; left in place, the music would start at once instead
        // of waiting.
        fs::remove(late);
        audio_->setMusicVolume(0.f);  // the player turned the sound off: it starts silent
        audio_->playMusic(late.string(), true);
        EXPECT_FALSE(audio_->isMusicPlaying());
        EXPECT_EQ(audio_->getLateMusicFile(), late.string());
        // A failed attempt must keep the request, since the first case still expects it to start
        // below.
        EXPECT_FALSE(audio_->startLateMusic()) << "started before its file arrived";
        c.meanwhile(audio_, otherFile);
        writeWav(late, 5.f);
        audio_->startLateMusic();
        EXPECT_EQ(audio_->getMusicFile(), c.expectedMusic);
        EXPECT_EQ(audio_->isMusicPlaying(), !c.expectedMusic.empty());
        EXPECT_EQ(audio_->getLateMusicFile(), "");
        // The volume set while nothing was playing must carry over to the music that starts later.
        EXPECT_FLOAT_EQ(audio_->getMusicVolume(), 0.f);
        audio_->stopMusic();
        audio_->setMusicVolume(1.f);
    }
}

TEST_F(AudioTest, LateMusicStartsHeldWhileTheAppIsAway) {
    const fs::path late = dir_ / "held.wav";
    fs::remove(late);
    audio_->playMusic(late.string(), true);
    // Pausing comes before any music has started, so the pause must be remembered and applied to
    // the late start, which still reports success.
    audio_->pauseAll();
    writeWav(late, 5.f);
    EXPECT_TRUE(audio_->startLateMusic());
    EXPECT_TRUE(audio_->isMusicHeld());
    audio_->resumeAll();
    EXPECT_FALSE(audio_->isMusicHeld());
    EXPECT_TRUE(audio_->isMusicPlaying());
}

}  // namespace
