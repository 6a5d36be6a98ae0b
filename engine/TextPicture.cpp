#include "engine/TextPicture.h"

#include <SDL_ttf.h>

#include "engine/LabelFallback.h"
#include "engine/LabelFonts.h"

namespace ge {

SDL_Surface* TextPicture::render(const std::string& text, const std::string& fontFile,
                                 int pointSize, int wrapWidth) {
    if (text.empty()) return nullptr;
    TTF_Font* font = LabelFonts::openTTF(fontFile, pointSize);
    if (!font) return nullptr;
    // Only text the font cannot draw alone takes the slower run-by-run path.
    if (LabelFallback::covers(font, pointSize, text))
        return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), {255, 255, 255, 255},
                                              Uint32(wrapWidth));
    return LabelFallback::render(font, pointSize, text);
}

}  // namespace ge
