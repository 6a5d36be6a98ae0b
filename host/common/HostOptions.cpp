#include "host/common/HostOptions.h"

#include <cstdio>
#include <cstdlib>

namespace {

bool parseSize(const std::string& text, int& w, int& h) {
    return std::sscanf(text.c_str(), "%dx%d", &w, &h) == 2 && w >= 64 && h >= 64 && w <= 8192 &&
           h <= 8192;
}

bool parseInt(const std::string& text, int& value) {
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || v < 0 || v > 4096) return false;
    value = int(v);
    return true;
}

}  // namespace

const char* hostUsage() {
    return "usage: vanityglow [--size WxH] [--safe-area-top N] [--language xx] [--country XX]\n"
           "                  [--data-dir DIR] [--res DIR] [--no-parental-gate]\n"
           "                  [--headless --script FILE [--out DIR]]\n";
}

bool parseHostOptions(int argc, char** argv, HostOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--no-parental-gate") {
            o.parentalGate = false;
        } else if (arg == "--help" || arg == "-h") {
            o.showHelp = true;
        } else if (arg == "--script") {
            if (!value(o.scriptFile)) return false;
        } else if (arg == "--out") {
            if (!value(o.outDir)) return false;
        } else if (arg == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (arg == "--res") {
            if (!value(o.resDir)) return false;
        } else if (arg == "--language") {
            if (!value(o.language)) return false;
        } else if (arg == "--country") {
            if (!value(o.country)) return false;
        } else if (arg == "--size") {
            if (!value(v)) return false;
            if (!parseSize(v, o.width, o.height)) {
                error = "--size wants WxH, for example 576x768";
                return false;
            }
        } else if (arg == "--safe-area-top") {
            if (!value(v)) return false;
            if (!parseInt(v, o.safeAreaTop)) {
                error = "--safe-area-top wants a number of points";
                return false;
            }
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    if (o.headless && o.scriptFile.empty()) {
        error = "--headless needs --script FILE";
        return false;
    }
    return true;
}

void splitLocale(const std::string& locale, std::string& language, std::string& country) {
    std::string base = locale.substr(0, locale.find_first_of(".@"));
    size_t sep = base.find_first_of("_-");
    language = base.substr(0, sep);
    country = sep == std::string::npos ? "" : base.substr(sep + 1);
    if (language == "C" || language == "POSIX") language.clear();
}
