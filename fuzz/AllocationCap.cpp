#include "fuzz/AllocationCap.h"

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

std::atomic<size_t> limit{0};  // 0: no ceiling yet
char input[512] = "";
SDL_malloc_func sdlMalloc = nullptr;
SDL_calloc_func sdlCalloc = nullptr;
SDL_realloc_func sdlRealloc = nullptr;
SDL_free_func sdlFree = nullptr;

// Only stdio and abort here: the message must not allocate through what it reports on.
void check(size_t size, const char* how) {
    const size_t cap = limit.load(std::memory_order_relaxed);
    if (cap == 0 || size <= cap) return;
    std::fprintf(stderr, "replay: %s of %zu bytes, over the limit of %zu MB, replaying %s\n", how,
                 size, cap >> 20, input);
    std::fflush(stderr);
    std::abort();
}

void* SDLCALL cappedMalloc(size_t size) {
    check(size, "SDL_malloc");
    return sdlMalloc(size);
}

void* SDLCALL cappedCalloc(size_t count, size_t size) {
    check(size && count > SIZE_MAX / size ? SIZE_MAX : count * size, "SDL_calloc");
    return sdlCalloc(count, size);
}

void* SDLCALL cappedRealloc(void* block, size_t size) {
    check(size, "SDL_realloc");
    return sdlRealloc(block, size);
}

void* newBlock(size_t size) {
    check(size, "operator new");
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}

void* newBlockOrNull(size_t size) noexcept {
    check(size, "operator new");
    return std::malloc(size ? size : 1);
}

}  // namespace

void capAllocations(size_t limitBytes) {
    if (!sdlMalloc) {
        SDL_GetMemoryFunctions(&sdlMalloc, &sdlCalloc, &sdlRealloc, &sdlFree);
        // The wrappers hand on to the functions they replace, so blocks made before the
        // swap are freed as before.
        SDL_SetMemoryFunctions(&cappedMalloc, &cappedCalloc, &cappedRealloc, sdlFree);
    }
    limit = limitBytes;
}

void noteReplayInput(const std::string& path) {
    std::snprintf(input, sizeof input, "%s", path.c_str());
}

// The program's own operator new and delete, on malloc and free, with the ceiling.
void* operator new(size_t size) {
    return newBlock(size);
}
void* operator new[](size_t size) {
    return newBlock(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return newBlockOrNull(size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return newBlockOrNull(size);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, size_t) noexcept {
    std::free(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}
