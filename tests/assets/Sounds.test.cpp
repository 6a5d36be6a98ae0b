// The sounds are real MPEG audio of a sensible length (walked frame by frame).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "AssetSupport.h"
#include "tools/assetgen/Manifest.h"

namespace {

// Seconds of MPEG-1 Layer III audio in `bytes`, or -1 when a frame header is broken.
double mp3Seconds(const std::string& bytes) {
    static const int kBitrates[16] = {0,   32,  40,  48,  56,  64,  80,  96,
                                      112, 128, 160, 192, 224, 256, 320, 0};
    static const int kRates[4] = {44100, 48000, 32000, 0};
    size_t pos = 0;
    if (bytes.compare(0, 3, "ID3") == 0 && bytes.size() > 10) {
        pos = 10 + ((bytes[6] & 0x7f) << 21 | (bytes[7] & 0x7f) << 14 | (bytes[8] & 0x7f) << 7 |
                    (bytes[9] & 0x7f));
    }
    int frames = 0, rate = 0;
    while (pos + 4 <= bytes.size()) {
        auto b = [&](size_t i) { return static_cast<unsigned char>(bytes[pos + i]); };
        if (b(0) != 0xff || (b(1) & 0xfe) != 0xfa) return frames ? frames * 1152.0 / rate : -1;
        int bitrate = kBitrates[b(2) >> 4] * 1000;
        rate = kRates[(b(2) >> 2) & 3];
        if (!bitrate || !rate) return -1;
        pos += 144 * bitrate / rate + ((b(2) >> 1) & 1);
        ++frames;
    }
    return frames * 1152.0 / rate;
}

std::string readAll(const std::string& rel) {
    std::ifstream in(assets::resDir() + "/" + rel, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

TEST(Sounds, EveryEffectIsShortAudio) {
    Manifest manifest;
    std::string error;
    ASSERT_TRUE(manifest.load(assets::sourceDir() + "/assets/manifest.txt", error)) << error;
    int sounds = 0;
    for (const auto& item : manifest.items()) {
        if (item.recipe != "sound") continue;
        ++sounds;
        double seconds = mp3Seconds(readAll(item.name));
        EXPECT_GT(seconds, 0.04) << item.name;
        if (item.name != "sound/bg.mp3") {
            EXPECT_LT(seconds, 4.0) << item.name;
        }
    }
    EXPECT_GE(sounds, 14);
}

// Long enough not to wear on a parent, short enough to stay a small file.
TEST(Sounds, MusicIsALoopOfAboutAMinute) {
    double seconds = mp3Seconds(readAll("sound/bg.mp3"));
    EXPECT_GE(seconds, 60.0);
    EXPECT_LT(seconds, 120.0);
}

TEST(Sounds, BrokenDataIsNotAudio) {
    EXPECT_LT(mp3Seconds("not an mp3 file at all"), 0);
    EXPECT_LT(mp3Seconds(std::string("\xff\xfb\x00\x00", 4)), 0);  // free-format bitrate
}
