// monkey --seed N --events M [--draw-every K]   one run
// monkey --seeds FILE            every seed of the file (one "seed events" pair a line)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/monkey/Monkey.h"
#include "tests/support/GameHarness.h"

using namespace vg;

namespace {

int runOne(uint32_t seed, long events, unsigned drawEvery) {
    std::fprintf(stderr, "monkey: seed %u, %ld events\n", seed, events);
    // A small window: the game fits any size, and software drawing costs by the pixel.
    GameHarness game(HarnessOptions{384, 512, 0.f, ""});
    game.host().setReturn("getBannerHeight", std::string("50"));
    game.launch();
    Monkey monkey(game, seed, drawEvery);
    monkey.play(events);
    const MonkeyCounts& c = monkey.counts();
    std::printf(
        "seed %u: %ld taps, %ld drags, %ld swipes, %ld backs, %ld host events, "
        "%ld screen changes, %ld frames\n",
        seed, c.taps, c.drags, c.swipes, c.backs, c.hostEvents, c.screenChanges, c.frames);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    uint32_t seed = 1;
    long events = 20000;
    const char* seedsFile = nullptr;
    unsigned drawEvery = 6;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--seed"))
            seed = uint32_t(std::strtoul(argv[i + 1], nullptr, 10));
        else if (!std::strcmp(argv[i], "--events"))
            events = std::strtol(argv[i + 1], nullptr, 10);
        else if (!std::strcmp(argv[i], "--seeds"))
            seedsFile = argv[i + 1];
        else if (!std::strcmp(argv[i], "--draw-every"))
            drawEvery = unsigned(std::atoi(argv[i + 1]));
    }
    if (!seedsFile) return runOne(seed, events, drawEvery);
    // Each seed in its own process would be cleaner, but the game's singletons make one
    // run per process the rule: re-run this program per line.
    std::ifstream in(seedsFile);
    std::string line;
    int status = 0;
    int replayed = 0;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        unsigned long s = 0;
        long n = 0;
        if (line.empty() || line[0] == '#' || !(words >> s >> n)) continue;
        ++replayed;
        std::string cmd = std::string(argv[0]) + " --seed " + std::to_string(s) + " --events " +
                          std::to_string(n);
        if (std::system(cmd.c_str()) != 0) {
            std::fprintf(stderr, "monkey: seed %lu failed\n", s);
            status = 1;
        }
    }
    if (replayed == 0) {
        std::fprintf(stderr, "monkey: no seed in %s\n", seedsFile);
        return 2;
    }
    return status;
}
