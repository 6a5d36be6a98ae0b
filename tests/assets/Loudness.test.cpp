// The generator's loudness meter against the broadcast reference, and its limiter.
#include "tools/assetgen/Loudness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kRate = 44100;

std::vector<float> sine(double freq, double amplitude, double seconds) {
    std::vector<float> pcm(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<float>(amplitude * std::sin(2 * M_PI * freq * i / kRate));
    return pcm;
}

}  // namespace

// A full-scale 1 kHz sine reads -3.01 LUFS by the standard's own definition; a burst shorter
// than the 400 ms window is averaged with the silence after it.
TEST(Loudness, MetersAsTheReferenceDoes) {
    struct Case {
        double freq, amplitude, seconds, momentary;
    };
    const Case cases[] = {
        {1000, 1.0, 1.0, -3.01},
        {1000, 0.1, 2.0, -23.01},
        {1000, 1.0, 0.1, -3.01 + 10 * std::log10(0.25)},
    };
    for (const Case& c : cases) {
        std::vector<float> pcm = sine(c.freq, c.amplitude, c.seconds);
        EXPECT_NEAR(Loudness::loudestMomentary(pcm, kRate), c.momentary, 0.2) << c.seconds;
    }
    EXPECT_NEAR(Loudness::whole(sine(1000, 0.1, 2.0), kRate), -23.01, 0.2);
}

TEST(Loudness, ScalesToTheTargetAndNeverPassesTheCeiling) {
    std::vector<float> quiet = sine(440, 0.01, 1.0);
    Loudness::scaleTo(quiet, kRate, -20, Loudness::loudestMomentary(quiet, kRate), 0.9f);
    EXPECT_NEAR(Loudness::loudestMomentary(quiet, kRate), -20, 0.2);

    // Pushed 12 dB past what the ceiling allows: limited, still louder than before.
    std::vector<float> loud = sine(440, 0.5, 1.0);
    double before = Loudness::loudestMomentary(loud, kRate);
    Loudness::scaleTo(loud, kRate, before + 12, before, 0.5f);
    float peak = 0;
    for (float v : loud) peak = std::max(peak, std::fabs(v));
    EXPECT_LE(peak, 0.5f);
    EXPECT_GT(Loudness::loudestMomentary(loud, kRate), before);
}
