#pragma once
// Shared font caches for labels: open TrueType fonts by (file, size) for the process, and
// loaded bitmap fonts with their page pictures for the run (the pictures are textures of the
// run's renderer). Private to Label.
#include <string>
#include <vector>

#include "engine/BMFont.h"

typedef struct _TTF_Font TTF_Font;

namespace ge {

class Texture2D;

struct LoadedBMFont {
    BMFont font;
    std::vector<Texture2D*> pages;  ///< by page id, retained; null where the picture is missing
    LoadedBMFont() = default;
    ~LoadedBMFont();
    LoadedBMFont(const LoadedBMFont&) = delete;
    LoadedBMFont& operator=(const LoadedBMFont&) = delete;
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
