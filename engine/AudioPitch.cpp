/*
 * Builds a new chunk by stepping through the source frames at the given pitch and blending
 * neighbours separately for each channel. The source is only read, and the result has its own
 * sample memory.
 */
#include "engine/AudioPitch.h"

#include <SDL_mixer.h>

#include <cstdint>
#include <cstring>

namespace ge {

namespace {

// Linear interpolation between neighbouring frames keeps the copy free of harsh steps.
void resample(const int16_t* in, size_t inFrames, int16_t* out, size_t outFrames, float pitch,
              int channels) {
    for (size_t frame = 0; frame < outFrames; ++frame) {
        // At pitch 1.5, output frame 3 reads position 4.5, an equal mix of input frames 4 and 5.
        double at = double(frame) * pitch;
        size_t first = size_t(at);
        size_t second = first + 1 < inFrames ? first + 1 : first;
        float mix = float(at - double(first));
        for (int c = 0; c < channels; ++c) {
            float a = in[first * channels + c], b = in[second * channels + c];
            out[frame * channels + c] = int16_t(a + (b - a) * mix);
        }
    }
}

}  // namespace

Mix_Chunk* makePitchedChunk(const Mix_Chunk* source, float pitch, int channels) {
    if (!source || pitch <= 0.f || channels <= 0) return nullptr;
    size_t frameBytes = sizeof(int16_t) * size_t(channels);
    size_t inFrames = source->alen / frameBytes;
    // 1000 frames become 500 at pitch 2. Rounding down keeps each read position below inFrames.
    size_t outFrames = size_t(double(inFrames) / pitch);
    if (inFrames == 0 || outFrames == 0) return nullptr;
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    auto* samples = static_cast<int16_t*>(SDL_malloc(outFrames * frameBytes));
    if (!chunk || !samples) {
        // Either allocation may have failed alone; SDL_free accepts null.
        SDL_free(chunk);
        SDL_free(samples);
        return nullptr;
    }
    resample(reinterpret_cast<const int16_t*>(source->abuf), inFrames, samples, outFrames, pitch,
             channels);
    // Tells Mix_FreeChunk to free the sample buffer along with the chunk.
    chunk->allocated = 1;
    chunk->abuf = reinterpret_cast<Uint8*>(samples);
    chunk->alen = Uint32(outFrames * frameBytes);
    chunk->volume = source->volume;
    return chunk;
}

}  // namespace ge
