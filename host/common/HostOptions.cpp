/*
 * Reads the host's command line into HostOptions and holds the usage and help texts.
 * parseHostOptions goes through the words from left to right, takes values through one lambda and
 * hands numbers to strict parsers that write their outputs only on success. It stops at the first
 * error, with the options before it already stored. splitLocale works apart from this, on a locale
 * text.
 */
#include "host/common/HostOptions.h"

#include <cctype>
#include <cstdlib>

#include "host/common/ShortQuote.h"

namespace {

// Digits only: strtol alone would take "100abc" as 100 and "+7" or " 7" as 7.
bool parseWhole(const std::string& text, long low, long high, int& value) {
    // Nine digits at most keep the number below 2^31, so strtol cannot overflow even where long
    // has 32 bits. Leading zeros count towards the nine.
    if (text.empty() || text.size() > 9) return false;
    // The unsigned char matters: isdigit is undefined for negative values, which a plain char can
    // hold for bytes above 127.
    for (unsigned char c : text)
        if (!std::isdigit(c)) return false;
    long v = std::strtol(text.c_str(), nullptr, 10);
    if (v < low || v > high) return false;
    value = int(v);
    return true;
}

// Splits at the first small "x": "576x768" gives 576 and 768. In "576x768x2" the second part is
// "768x2", which parseWhole refuses, as it does an empty side.
bool parseSize(const std::string& text, int& w, int& h) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int width = 0, height = 0;
    if (!parseWhole(text.substr(0, x), 64, 8192, width) ||
        !parseWhole(text.substr(x + 1), 64, 8192, height))
        return false;
    w = width;
    h = height;
    return true;
}

// Four insets "top,right,bottom,left", each a whole number of points.
bool parseInsets(const std::string& text, int (&insets)[4]) {
    int parsed[4];
    size_t from = 0;
    for (int i = 0; i < 4; ++i) {
        // The fourth number runs to the end of the text, so "1,2,3,4,5" fails on "4,5", and
        // "1,2,3" fails for want of a third comma.
        size_t comma = i < 3 ? text.find(',', from) : text.size();
        if (comma == std::string::npos) return false;
        if (!parseWhole(text.substr(from, comma - from), 0, 4096, parsed[i])) return false;
        from = comma + 1;
    }
    // Copied only once the four numbers have passed, so a bad text leaves the caller's array as it
    // was.
    for (int i = 0; i < 4; ++i) insets[i] = parsed[i];
    return true;
}

// A value that is itself an option's name means the value was left out: "--country
// --data-dir /d" must not make "--data-dir" the country.
bool looksLikeOption(const std::string& text) {
    // A single dash does not count, apart from -h. "-5" is therefore taken as a value, and the
    // number check can then name it in its message.
    return text == "-h" || text.compare(0, 2, "--") == 0;
}

}  // namespace

const char* hostUsage() {
    return "usage: vanityglow [--size WxH] [--safe-area-top N | --safe-area T,R,B,L]\n"
           "                  [--language xx] [--country XX]\n"
           "                  [--data-dir DIR] [--res DIR] [--no-parental-gate]\n"
           "                  [--headless --script FILE [--out DIR]] [--help] [--version]\n";
}

// The ranges and defaults are written out by hand. A change to the limits given to parseWhole or
// to the defaults in HostOptions has to be repeated here.
const char* hostHelp() {
    return "Vanity Glow Parlor, the desktop host: the game in a window, or headless from a "
           "script.\n\n"
           "  --size WxH           Window size in points, each side from 64 to 8192 (default "
           "576x768).\n"
           "  --safe-area-top N    Points at the top kept clear as if a phone's notch were "
           "there, 0 to 4096.\n"
           "  --safe-area T,R,B,L  Points kept clear at the top, right, bottom and left (notch, "
           "home strip), each 0 to 4096.\n"
           "  --language xx        Device language the game sees, e.g. zh (default: from "
           "LANG).\n"
           "  --country XX         Device country the game sees, e.g. CN (default: from "
           "LANG).\n"
           "  --data-dir DIR       Folder for the stored settings, and for the host log of a "
           "window (default: ~/.local/share/VanityGlowParlor).\n"
           "  --res DIR            Built resource tree to play from (default: the build's "
           "res/ folder).\n"
           "  --no-parental-gate   Opens links without the grown-ups' check (two sums).\n"
           "  --headless           Runs without a window or sound, in virtual time; needs "
           "--script.\n"
           "  --script FILE        Script of taps, drags, waits and screenshots for a headless "
           "run.\n"
           "  --out DIR            Folder for a headless run's screenshots, dumps and host.log "
           "(default: .).\n"
           "  --help, -h           Prints this help and exits.\n"
           "  --version            Prints the version and exits.\n";
}

bool parseHostOptions(int argc, char** argv, HostOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // "--name=value" carries its value in the same word.
        bool joined = false;
        std::string joinedValue;
        // Cuts at the first "=", so "--data-dir=/a=b" keeps "/a=b" as its value. Words without the
        // two dashes are not cut.
        size_t equals = arg.find('=');
        if (arg.compare(0, 2, "--") == 0 && equals != std::string::npos) {
            joined = true;
            joinedValue = arg.substr(equals + 1);
            arg.resize(equals);
        }
        // Fetches the value of the current option. Taking the next word moves i on, so the loop
        // does not read that word as an option. A joined value is taken as it is, even when empty
        // or starting with "--", which gives a way to pass such a text.
        auto value = [&](std::string& out, const char* wants) {
            if (joined) {
                out = joinedValue;
                return true;
            }
            if (i + 1 >= argc || looksLikeOption(argv[i + 1])) {
                error = arg + " needs a value: " + wants;
                return false;
            }
            out = argv[++i];
            return true;
        };
        bool flag = arg == "--headless" || arg == "--no-parental-gate" || arg == "--help" ||
                    arg == "-h" || arg == "--version";
        // Without this "--headless=no" would switch headless on, since the branches for flags do
        // not look at the value.
        if (joined && flag) {
            error = arg + " takes no value";
            return false;
        }
        std::string v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--no-parental-gate") {
            o.parentalGate = false;
        } else if (arg == "--help" || arg == "-h") {
            o.showHelp = true;
        } else if (arg == "--version") {
            o.showVersion = true;
        } else if (arg == "--script") {
            if (!value(o.scriptFile, "a script FILE")) return false;
        } else if (arg == "--out") {
            if (!value(o.outDir, "a folder")) return false;
        } else if (arg == "--data-dir") {
            if (!value(o.dataDir, "a folder")) return false;
        } else if (arg == "--res") {
            if (!value(o.resDir, "a folder")) return false;
        } else if (arg == "--language") {
            if (!value(o.language, "a language code such as en")) return false;
        } else if (arg == "--country") {
            if (!value(o.country, "a country code such as GB")) return false;
        } else if (arg == "--size") {
            if (!value(v, "WxH, for example 576x768")) return false;
            // A refused size leaves width and height untouched. The message quotes the text that
            // was given.
            if (!parseSize(v, o.width, o.height)) {
                error =
                    "--size wants WxH with each side from 64 to 8192, for example 576x768, "
                    "not " +
                    shortQuote(v);
                return false;
            }
        } else if (arg == "--safe-area-top") {
            if (!value(v, "a number of points")) return false;
            if (!parseWhole(v, 0, 4096, o.safeAreaTop)) {
                error = "--safe-area-top wants a whole number of points from 0 to 4096, not " +
                        shortQuote(v);
                return false;
            }
        } else if (arg == "--safe-area") {
            if (!value(v, "four numbers of points, top,right,bottom,left")) return false;
            int insets[4] = {o.safeAreaTop, o.safeAreaRight, o.safeAreaBottom, o.safeAreaLeft};
            if (!parseInsets(v, insets)) {
                error =
                    "--safe-area wants top,right,bottom,left in whole points from 0 to 4096, "
                    "not " +
                    shortQuote(v);
                return false;
            }
            // The last option wins: "--safe-area 10,0,20,0 --safe-area-top 44" ends as 44,0,20,0,
            // while the reverse order ends with a top of 10.
            o.safeAreaTop = insets[0];
            o.safeAreaRight = insets[1];
            o.safeAreaBottom = insets[2];
            o.safeAreaLeft = insets[3];
        } else {
            error = "unknown option " + shortQuote(arg) + " (--help lists the options)";
            return false;
        }
    }
    // Checked after the loop, because --script may stand after --headless. Asking for help or the
    // version needs no script, and an empty script name counts as none.
    if (o.headless && o.scriptFile.empty() && !o.showHelp && !o.showVersion) {
        error = "--headless needs --script FILE";
        return false;
    }
    return true;
}

// "de_DE@euro" is cut to "de_DE" and gives "de" and "DE". Without a separator the whole base is
// the language and the country is empty. "C.UTF-8" gives neither, since "C" and "POSIX" name no
// language.
void splitLocale(const std::string& locale, std::string& language, std::string& country) {
    std::string base = locale.substr(0, locale.find_first_of(".@"));
    size_t sep = base.find_first_of("_-");
    language = base.substr(0, sep);
    country = sep == std::string::npos ? "" : base.substr(sep + 1);
    if (language == "C" || language == "POSIX") language.clear();
}
