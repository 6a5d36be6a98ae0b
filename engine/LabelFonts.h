#pragma once
// Shared font caches for labels: open TrueType fonts by (file, size) and loaded bitmap fonts
// with their page pictures. Private to Label.
#include <string>
#include <vector>

#include "engine/BMFont.h"

typedef struct _TTF_Font TTF_Font;

namespace ge {

class Texture2D;

struct LoadedBMFont {
    BMFont font;
    std::vector<Texture2D*> pages;  ///< by page id; null where the picture is missing
};

class LabelFonts {
  public:
    /// The font at `size` points; `file` empty means the default font. Null when it cannot
    /// be opened (a warning is logged once).
    static TTF_Font* openTTF(const std::string& file, int size);
    /// A parsed .fnt with its page textures, or null when missing or malformed.
    static const LoadedBMFont* loadBMFont(const std::string& file);
};

}  // namespace ge
