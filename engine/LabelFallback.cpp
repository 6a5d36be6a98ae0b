/*
 * Draws text whose letters are spread over several fonts. fonts() opens the listed fallbacks for a
 * size, fontFor() picks the font of a code point, runsOf() groups neighbours that can share a
 * font, renderLine() sets the runs side by side on one baseline, and render() stacks the lines
 * into one surface. covers() and missing() ask the same fontFor() without drawing. The vector from
 * fonts() runs parallel to list(): index i in one is index i in the other, and code that looks up
 * a direction relies on it.
 */
#include "engine/LabelFallback.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "engine/FileUtils.h"
#include "engine/LabelFonts.h"

namespace ge {

namespace {

const char* kListFile = "fonts/fallback.txt";
constexpr size_t kMostFallbacks = 8;  // the list comes from the tree: keep it bounded

struct Entry {
    std::string file, script;
    bool rtl = false;
};

struct Run {
    TTF_Font* font;
    std::string text;
};

// A line with fewer than two words is skipped and does not count towards the limit. A third word
// other than "rtl", or none, means left to right.
std::vector<Entry> readList() {
    std::vector<Entry> entries;
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(kListFile)) return entries;
    std::istringstream in(files->getStringFromFile(kListFile));
    std::string line;
    while (std::getline(in, line) && entries.size() < kMostFallbacks) {
        std::istringstream words(line);
        Entry e;
        std::string dir;
        if (!(words >> e.file >> e.script)) continue;
        words >> dir;
        e.rtl = dir == "rtl";
        entries.push_back(e);
    }
    return entries;
}

// Read on first use and kept, so later changes to the file are not seen. The vector is never
// destroyed, which keeps it usable while other statics are torn down at exit.
const std::vector<Entry>& list() {
    static const auto& entries = *new std::vector<Entry>(readList());
    return entries;
}

// Finds the font by pointer; one that is not among the fallbacks counts as left to right.
bool isRtl(TTF_Font* font, const std::vector<TTF_Font*>& fallbacks) {
    for (size_t i = 0; i < fallbacks.size(); ++i)
        if (fallbacks[i] == font) return list()[i].rtl;
    return false;
}

// Leaves `i` alone and reports the bytes used in `length`, so the caller can still copy them
// before it moves on.
uint32_t decode(const std::string& s, size_t i, size_t& length) {
    size_t next = i;
    uint32_t c = LabelFallback::nextCodepoint(s, next);
    length = next - i;
    return c;
}

// The null check matters: a fallback that could not be opened stays in the vector as null, and the
// loops in fontFor() pass over it here.
bool has(TTF_Font* font, uint32_t c) {
    return font && TTF_GlyphIsProvided32(font, c);
}

// Letters from Hebrew on that a right-to-left fallback has go to it even when the label's
// font has them too: that font would draw them unjoined and in the wrong order.
constexpr uint32_t kFirstRtlLetter = 0x0590;

// Tries right-to-left fallbacks first for letters from 0x0590 on, then the label's font, then the
// fallbacks in list order. For example 'A' (0x41) skips the first loop, while 0x05D0 goes to a
// right-to-left fallback that has it even if `primary` does too.
TTF_Font* fontFor(uint32_t c, TTF_Font* primary, const std::vector<TTF_Font*>& fallbacks) {
    if (c >= kFirstRtlLetter) {
        for (size_t i = 0; i < fallbacks.size(); ++i)
            if (list()[i].rtl && has(fallbacks[i], c)) return fallbacks[i];
    }
    if (has(primary, c)) return primary;
    for (TTF_Font* f : fallbacks)
        if (has(f, c)) return f;
    // Nobody has the letter: `primary` takes it, so the result is null only if `primary` is.
    // missing() detects this case by asking has() again.
    return primary;
}

// One line split into runs; spaces and marks the current run's font has stay with it, so a
// phrase keeps its shaping (the shaper orders a right-to-left run's words itself).
std::vector<Run> runsOf(const std::string& line, TTF_Font* primary,
                        const std::vector<TTF_Font*>& fallbacks) {
    std::vector<Run> runs;
    for (size_t i = 0; i < line.size();) {
        size_t length = 1;
        uint32_t c = decode(line, i, length);
        TTF_Font* best = fontFor(c, primary, fallbacks);
        // A space joins the run before it without a glyph check. Other characters below 0x0590
        // stay if the current font has them, so a digit after an Arabic word need not start a new
        // run; from 0x0590 on the font must also be the one fontFor() chose.
        bool stays =
            !runs.empty() && (c == ' ' || (has(runs.back().font, c) &&
                                           (c < kFirstRtlLetter || best == runs.back().font)));
        TTF_Font* font = stays ? runs.back().font : best;
        if (runs.empty() || runs.back().font != font) runs.push_back({font, ""});
        runs.back().text.append(line, i, length);
        i += length;
    }
    return runs;
}

// Hands back the baseline in `ascent`. Room above and below it is gathered separately, since the
// tallest font need not reach furthest both ways. With a primary of ascent 19 and height 24 and a
// run of ascent 22 and height 30, the line is 22 + 8 = 30 high and the primary's pieces start at y
// = 3.
SDL_Surface* renderLine(const std::vector<Run>& runs, TTF_Font* primary,
                        const std::vector<TTF_Font*>& fallbacks, int& ascent) {
    std::vector<SDL_Surface*> pieces;
    int width = 0, below = TTF_FontHeight(primary) - TTF_FontAscent(primary);
    ascent = TTF_FontAscent(primary);
    bool rtl = false;
    for (const Run& run : runs) {
        SDL_Surface* piece =
            TTF_RenderUTF8_Blended(run.font, run.text.c_str(), {255, 255, 255, 255});
        // Stored even when null, because the second loop uses the same index for `pieces` and
        // `runs`.
        pieces.push_back(piece);
        if (!piece) continue;
        rtl = rtl || isRtl(run.font, fallbacks);
        width += piece->w;
        ascent = std::max(ascent, TTF_FontAscent(run.font));
        below = std::max(below, TTF_FontHeight(run.font) - TTF_FontAscent(run.font));
    }
    // An empty line has no runs but still gets a surface one pixel wide and as high as the primary
    // font, so blank lines keep their height in render().
    SDL_Surface* line = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), ascent + below, 32,
                                                       SDL_PIXELFORMAT_ARGB8888);
    // Right to left, x starts at the right edge and moves before drawing: runs 40 and 25 wide
    // start from 65 and land at 25 and 0.
    int x = rtl ? width : 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        SDL_Surface* piece = pieces[i];
        if (!piece) continue;
        if (rtl) x -= piece->w;
        if (line) {
            // Copies colour and alpha unchanged. Blending onto the transparent line would darken
            // the soft edges of the letters.
            SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_NONE);
            SDL_Rect at{x, ascent - TTF_FontAscent(runs[i].font), piece->w, piece->h};
            SDL_BlitSurface(piece, nullptr, line, &at);
        }
        if (!rtl) x += piece->w;
        SDL_FreeSurface(piece);
    }
    return line;
}

}  // namespace

// `i` must be below s.size(); it moves past the bytes read. The lead byte gives the number of
// bytes that follow.
uint32_t LabelFallback::nextCodepoint(const std::string& s, size_t& i) {
    auto byte = [&s](size_t k) { return uint32_t(uint8_t(s[k])); };
    uint32_t c = byte(i++);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    // A stray continuation byte, or a sequence cut off by the end of the text, yields the one
    // byte, so callers' loops still advance.
    if (extra == 0 || i + extra > s.size()) return c;
    // Keeps the payload bits of the lead byte: 5, 4 or 3 for sequences of two, three or four
    // bytes. E4 B8 AD gives 4, then 0x138, then 0x4E2D.
    c &= 0x3Fu >> extra;
    for (int k = 0; k < extra; ++k) c = (c << 6) | (byte(i++) & 0x3Fu);
    return c;
}

const std::vector<TTF_Font*>& LabelFallback::fonts(int size) {
    // Map entries do not move when others are added, so references returned for one size stay
    // valid after another size is opened.
    static auto& bySize = *new std::map<int, std::vector<TTF_Font*>>();
    auto found = bySize.find(size);
    if (found != bySize.end()) return found->second;
    auto& opened = bySize[size];
    for (const Entry& e : list()) {
        TTF_Font* font = LabelFonts::openTTF(e.file, size);
        if (font) {
            TTF_SetFontScriptName(font, e.script.c_str());
            TTF_SetFontDirection(font, e.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
        }
        // A null goes in too; leaving it out would shift the later fonts against list().
        opened.push_back(font);
    }
    return opened;
}

bool LabelFallback::covers(TTF_Font* font, int size, const std::string& text) {
    const auto& fallbacks = fonts(size);
    for (size_t i = 0; i < text.size();) {
        size_t length = 1;
        uint32_t c = decode(text, i, length);
        i += length;
        if (c != '\n' && (!has(font, c) || fontFor(c, font, fallbacks) != font)) return false;
    }
    return true;
}

// Lists letters in text order, and a letter that occurs twice appears twice.
std::vector<uint32_t> LabelFallback::missing(TTF_Font* primary, int size, const std::string& text) {
    const auto& fallbacks = fonts(size);
    std::vector<uint32_t> lacking;
    for (size_t i = 0; i < text.size();) {
        size_t length = 1;
        uint32_t c = decode(text, i, length);
        i += length;
        if (c != '\n' && !has(fontFor(c, primary, fallbacks), c)) lacking.push_back(c);
    }
    return lacking;
}

// Lines are set flush left in a surface as wide as the widest. A '\n' at the very end adds no
// line: "a\n" is one line high, "a\n\nb" three. Empty text gives null.
SDL_Surface* LabelFallback::render(TTF_Font* primary, int size, const std::string& text) {
    const auto& fallbacks = fonts(size);
    std::vector<SDL_Surface*> lines;
    std::istringstream in(text);
    std::string piece;
    int width = 1, height = 0;
    while (std::getline(in, piece)) {
        int ascent = 0;
        SDL_Surface* line =
            renderLine(runsOf(piece, primary, fallbacks), primary, fallbacks, ascent);
        if (!line) continue;
        width = std::max(width, line->w);
        height += line->h;
        lines.push_back(line);
    }
    SDL_Surface* all = lines.empty() ? nullptr
                                     : SDL_CreateRGBSurfaceWithFormat(0, width, height, 32,
                                                                      SDL_PIXELFORMAT_ARGB8888);
    int y = 0;
    // Runs even when `all` could not be created, because the line surfaces must be freed either
    // way.
    for (SDL_Surface* line : lines) {
        if (all) {
            SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
            SDL_Rect at{0, y, line->w, line->h};
            SDL_BlitSurface(line, nullptr, all, &at);
        }
        y += line->h;
        SDL_FreeSurface(line);
    }
    return all;
}

}  // namespace ge
