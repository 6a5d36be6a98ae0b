#pragma once
// Cuts an installed font down to the letters the game's texts use, so the resource pack
// carries a few hundred glyphs of a CJK face instead of tens of thousands.
#include <string>

class FontSubsetter {
  public:
    // The installed file (and face index in a collection) fontconfig picks for `family`.
    static bool locate(const std::string& family, std::string& file, int& index,
                       std::string& error);
    // Writes the face keeping every glyph (and its shaping rules) that `utf8` needs.
    static bool write(const std::string& family, const std::string& utf8, const std::string& path,
                      std::string& error);
};
