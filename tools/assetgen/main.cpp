// vg_assetgen: builds the game's resource tree from assets/.
#include <cstdio>
#include <string>

#include "Generator.h"

// Turns the command line into a GeneratorOptions and exits with whatever Generator's run()
// returns, or with 2 on bad usage before any Generator exists.
int main(int argc, char** argv) {
    GeneratorOptions opts;
    // Steps by flag and value pairs: with argc 5, i is 1, then 3. A repeated flag keeps its last
    // value.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string key = argv[i], value = argv[i + 1];
        if (key == "--src")
            opts.src = value;
        else if (key == "--out")
            opts.out = value;
        else if (key == "--contact")
            opts.contact = value;
        else if (key == "--hashes")
            opts.hashes = value;
        else if (key == "--jobs")
            opts.jobs = std::atoi(value.c_str());
        else {
            std::fprintf(stderr,
                         "usage: vg_assetgen --src DIR --out DIR [--contact DIR] "
                         "[--hashes FILE] [--jobs N]\n");
            return 2;
        }
    }
    if (opts.src.empty() || opts.out.empty()) {
        std::fprintf(stderr, "vg_assetgen: --src and --out are required\n");
        return 2;
    }
    // Must follow the check above, since an empty out would give /.hashes at the filesystem root;
    // --out build gives build/.hashes.
    if (opts.hashes.empty()) opts.hashes = opts.out + "/.hashes";
    return Generator(opts).run();
}
