#pragma once
// Watches every allocation made through SDL (SDL_image's pixel surfaces among them): keeps
// the largest single request and refuses any over a cap, so a test can show that a picture
// was judged without a big buffer ever being asked for, and cheaply so.
#include <SDL.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

class SdlAllocationSpy {
  public:
    explicit SdlAllocationSpy(size_t cap) {
        SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
        cap_ = cap;
        largest_ = 0;
        // The wrappers hand everything to the functions they replace, so blocks from
        // before and after the swap are freed alike.
        SDL_SetMemoryFunctions(&spyMalloc, &spyCalloc, &spyRealloc, free_);
    }
    ~SdlAllocationSpy() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
    SdlAllocationSpy(const SdlAllocationSpy&) = delete;
    SdlAllocationSpy& operator=(const SdlAllocationSpy&) = delete;

    /// The largest single request seen, refused or not.
    size_t largest() const { return largest_; }

  private:
    static bool allowed(size_t size) {
        size_t seen = largest_;
        while (size > seen && !largest_.compare_exchange_weak(seen, size)) {
        }
        return size <= cap_;
    }
    static void* SDLCALL spyMalloc(size_t size) { return allowed(size) ? malloc_(size) : nullptr; }
    static void* SDLCALL spyCalloc(size_t count, size_t size) {
        const size_t total = size && count > SIZE_MAX / size ? SIZE_MAX : count * size;
        return allowed(total) ? calloc_(count, size) : nullptr;
    }
    static void* SDLCALL spyRealloc(void* block, size_t size) {
        return allowed(size) ? realloc_(block, size) : nullptr;
    }

    static inline SDL_malloc_func malloc_ = nullptr;
    static inline SDL_calloc_func calloc_ = nullptr;
    static inline SDL_realloc_func realloc_ = nullptr;
    static inline SDL_free_func free_ = nullptr;
    static inline std::atomic<size_t> cap_{0};
    static inline std::atomic<size_t> largest_{0};
};
