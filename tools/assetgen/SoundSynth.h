#pragma once
// Synthesises the game's sounds from a few simple voices (tones, bells, filtered noise).
// Each kind is a small, deterministic recipe, so a rebuild makes identical files.
#include <string>
#include <vector>

class SoundSynth {
  public:
    // Answers false for an unknown kind.
    static bool make(const std::string& kind, std::vector<float>& out);

    // The voices the recipes are built from (times in seconds, frequencies in Hz).
    static void tone(std::vector<float>& buf, double start, double dur, double f0, double f1,
                     double gain, int wave);
    static void bell(std::vector<float>& buf, double start, double freq, double gain, double decay);
    static void noise(std::vector<float>& buf, double start, double dur, double gain, double smooth,
                      unsigned seed);
    static void music(std::vector<float>& buf);
};
