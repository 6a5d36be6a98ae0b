// The replays' ceiling must catch a big request on every road a picture's memory takes:
// SDL's allocator (SDL_image's surfaces) and the program's operator new (pixel vectors).
#include "fuzz/AllocationCap.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr size_t kCap = size_t(1) << 20;

// Kept where the optimiser cannot see it die, so new and delete are not folded away.
char* volatile kept = nullptr;

struct Road {
    const char* name;               // as the message names it
    bool (*allocate)(size_t size);  // whether memory came back
};

bool freed(void* block) {
    SDL_free(block);
    return block != nullptr;
}

const Road roads[] = {
    {"SDL_malloc", [](size_t size) { return freed(SDL_malloc(size)); }},
    {"SDL_calloc", [](size_t size) { return freed(SDL_calloc(size / 4, 4)); }},
    {"SDL_realloc", [](size_t size) { return freed(SDL_realloc(SDL_malloc(16), size)); }},
    {"operator new",
     [](size_t size) {
         kept = new char[size];
         const bool got = kept != nullptr;
         delete[] kept;
         return got;
     }},
};

}  // namespace

TEST(AllocationCapDeathTest, ARequestOverTheCapEndsTheRunNamingSizeAndInput) {
    for (const Road& road : roads) {
        EXPECT_DEATH(
            {
                capAllocations(kCap);
                noteReplayInput("corpus/huge-picture");
                road.allocate(kCap + 4);
            },
            std::string(road.name) + " of 1048580 bytes, over the limit of 1 MB, replaying " +
                "corpus/huge-picture")
            << road.name;
    }
}

TEST(AllocationCap, RequestsUpToTheCapAreServed) {
    capAllocations(kCap);
    for (const Road& road : roads) EXPECT_TRUE(road.allocate(kCap)) << road.name;
    capAllocations(SIZE_MAX);
}
