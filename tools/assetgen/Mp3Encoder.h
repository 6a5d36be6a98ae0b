#pragma once
// Encodes mono 16-bit samples to an MP3 file with libmp3lame.
#include <string>
#include <vector>

class Mp3Encoder {
  public:
    static constexpr int kRate = 44100;
    static bool write(const std::vector<float>& samples, const std::string& path, int kbps = 96);
};
