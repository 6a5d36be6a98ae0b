#pragma once
// Bakes a bitmap font (text .fnt description + one page picture) from DejaVu Sans Bold with
// cairo: round, friendly digits and letters, white fill with a plum outline.
#include <string>

class FontBaker {
  public:
    // `fntPath` gets the description; the page is written beside it as `pageName`.
    static bool bake(const std::string& fntPath, const std::string& pageName, int size,
                     std::string& error);
};
