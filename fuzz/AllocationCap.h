#pragma once
// A ceiling on single allocations for corpus replays, as libFuzzer's -malloc_limit_mb is
// for fuzzing runs: a request over it ends the replay with a message naming the size and
// the input, so an input that makes the game ask for gigabytes fails CI instead of passing
// on a machine with memory to spare. Watched: everything through SDL (SDL_image's pixel
// surfaces) and every C++ operator new of this program.
#include <cstddef>
#include <string>

/// Turns the ceiling on; requests of more than `limitBytes` abort the process.
void capAllocations(size_t limitBytes);
/// Names the input being replayed, for the message.
void noteReplayInput(const std::string& path);
