#pragma once
// Text drawn into a picture as the engine's labels draw it: letters the font lacks come from
// the resource tree's fallback fonts (Chinese, Thai, Arabic), right-to-left runs are laid
// out right to left. Also for code that draws with SDL itself, such as a host's overlay.
#include <SDL.h>

#include <string>

namespace ge {

class TextPicture {
  public:
    /// `text` in white at `pointSize`, in `fontFile` (empty: the default font) and its
    /// fallbacks, lines at '\n', wrapped at `wrapWidth` pixels when the font has every letter
    /// (0: no wrapping). Null when nothing could be drawn; the caller frees the surface.
    static SDL_Surface* render(const std::string& text, const std::string& fontFile, int pointSize,
                               int wrapWidth = 0);
};

}  // namespace ge
