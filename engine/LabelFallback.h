#pragma once
// Letters a label's own font lacks (Chinese, Thai, Arabic in DejaVu) are drawn with the
// fallback fonts of the resource tree: "fonts/fallback.txt" lists them best first, one
// "<file> <script> <ltr|rtl>" a line. Each letter takes the first font that has it; a line
// with a right-to-left run lays its runs out right to left. Private to Label.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace ge {

class LabelFallback {
  public:
    /// Next code point of UTF-8 text; malformed bytes come out as themselves.
    static uint32_t nextCodepoint(const std::string& s, size_t& i);
    /// The fallback fonts at `size` points, opened once; empty when the tree lists none.
    static const std::vector<TTF_Font*>& fonts(int size);
    /// True when `font` draws every letter of `text` itself (line breaks aside): it has them
    /// all, and none belongs to a right-to-left fallback at `size`.
    static bool covers(TTF_Font* font, int size, const std::string& text);
    /// The letters of `text` that neither `primary` nor any fallback at `size` has.
    static std::vector<uint32_t> missing(TTF_Font* primary, int size, const std::string& text);
    /// `text` drawn run by run in white, lines at '\n'; null when nothing could be drawn.
    static SDL_Surface* render(TTF_Font* primary, int size, const std::string& text);
};

}  // namespace ge
