// The page's std::rand() and std::srand(): the desktop's sequence instead of the browser
// C library's, so random sparkles and gift boxes match between the two hosts.
#include <cstdlib>

#include "host/web/DesktopRandom.h"

namespace {
DesktopRandom& generator() {
    static DesktopRandom random;
    return random;
}
}  // namespace

extern "C" {
int rand(void) {
    return generator().next();
}
void srand(unsigned seed) {
    generator().seed(seed);
}
}
