// The consumer's own use of SDL, linked through the variables its own find_package set.
#include <SDL.h>

#include <cstdio>

int main() {
    SDL_version linked;
    SDL_GetVersion(&linked);
    std::printf("own SDL %d.%d.%d\n", linked.major, linked.minor, linked.patch);
    return linked.major == 2 ? 0 : 1;
}
