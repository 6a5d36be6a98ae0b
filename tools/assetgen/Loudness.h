#pragma once
// Loudness the way a listener (and ffmpeg's ebur128 meter) hears it: K-weighted mean square
// in LUFS. Short effects are judged by their loudest 400 ms window, music by the whole.
#include <vector>

class Loudness {
  public:
    static double loudestMomentary(const std::vector<float>& pcm, int rate);
    static double whole(const std::vector<float>& pcm, int rate);
    // Scales the sound to `lufs`, then pulls any sample above `ceiling` (linear) down with a
    // gain that falls ahead of the peak and recovers slowly, so nothing clips.
    static void scaleTo(std::vector<float>& pcm, int rate, double lufs, double measured,
                        float ceiling);
};
