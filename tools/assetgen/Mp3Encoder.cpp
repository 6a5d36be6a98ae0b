/*
 * Converts float samples to 16-bit values and encodes the whole sound in memory. The output file
 * is opened only after that, so a failed encode leaves a file already at the path untouched.
 */
#include "Mp3Encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstdio>

bool Mp3Encoder::write(const std::vector<float>& samples, const std::string& path, int kbps) {
    lame_t lame = lame_init();
    if (!lame) return false;
    lame_set_in_samplerate(lame, kRate);
    lame_set_out_samplerate(lame, kRate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, kbps);
    lame_set_quality(lame, 5);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return false;
    }
    std::vector<short> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        pcm[i] = static_cast<short>(std::clamp(samples[i], -1.0f, 1.0f) * 32000);
    }
    // LAME's worst case for one encode call is 1.25 * samples + 7200 bytes; the second 7200 is
    // room for the flush. 44100 samples reserve 69525 bytes.
    std::vector<unsigned char> out(pcm.size() * 5 / 4 + 7200 * 2);
    int n = lame_encode_buffer(lame, pcm.data(), pcm.data(), static_cast<int>(pcm.size()),
                               out.data(), static_cast<int>(out.size()));
    // The encoder holds back its last frames until flushed; they go right behind the first n
    // bytes.
    int tail =
        n >= 0 ? lame_encode_flush(lame, out.data() + n, static_cast<int>(out.size()) - n) : -1;
    lame_close(lame);
    if (n < 0 || tail < 0) return false;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(out.data(), 1, n + tail, f) == static_cast<size_t>(n + tail);
    std::fclose(f);
    return ok;
}
