#pragma once
// Pitch for SDL_mixer effects, which has none: a resampled copy of the decoded chunk
// (pitch 2 plays twice as fast and an octave up). Private to Audio.
struct Mix_Chunk;

namespace ge {

/// A new chunk (freed with Mix_FreeChunk) holding `source` resampled by `pitch`, for
/// 16-bit samples with `channels` interleaved channels. Null when it cannot be made.
Mix_Chunk* makePitchedChunk(const Mix_Chunk* source, float pitch, int channels);

}  // namespace ge
