#pragma once
// A bitmap font description read from the text form of a .fnt file (FORMATS.md).
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

namespace ge {

struct BMGlyph {
    int x = 0, y = 0, width = 0, height = 0;  ///< in the page picture, pixels, top-left origin
    int xOffset = 0, yOffset = 0;             ///< from the pen to the glyph's top-left
    int xAdvance = 0;
    int page = 0;
};

class BMFont {
  public:
    /// Parses .fnt text. False when the text holds no `common` line or no glyph.
    bool parse(const std::string& text);

    int getLineHeight() const { return lineHeight_; }
    int getBase() const { return base_; }
    /// Page picture file as written in the .fnt (relative to the .fnt's folder).
    std::string getPageFile(int page) const;
    const BMGlyph* findGlyph(uint32_t codepoint) const;
    int getKerning(uint32_t first, uint32_t second) const;

  private:
    void readLine(const std::string& line);

    int lineHeight_ = 0;
    int base_ = 0;
    bool hasCommon_ = false;
    std::map<int, std::string> pages_;
    std::unordered_map<uint32_t, BMGlyph> glyphs_;
    std::unordered_map<uint64_t, int> kerning_;
};

}  // namespace ge
