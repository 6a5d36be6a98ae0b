/*
 * Fills blended boxes and draws centred text straight onto the renderer, keeping no texture
 * between calls.
 */
#include "host/common/OverlayPaint.h"

#include "engine/TextPicture.h"

namespace overlay_paint {

void fillBox(SDL_Renderer* renderer, const SDL_FRect& box, SDL_Color color) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer, &box);
}

void drawWords(SDL_Renderer* renderer, const std::string& words, float cx, float cy, int points,
               SDL_Color color, float maxWidth) {
    SDL_Surface* surface = ge::TextPicture::render(words, "", points);
    if (!surface) return;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    const float scale = maxWidth > 0.f && surface->w > maxWidth ? maxWidth / surface->w : 1.f;
    SDL_FRect place{cx - surface->w * scale * 0.5f, cy - surface->h * scale * 0.5f,
                    surface->w * scale, surface->h * scale};
    // The size is already in place, so the surface is freed here, ahead of the texture check, on
    // both paths.
    SDL_FreeSurface(surface);
    if (!texture) return;
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_RenderCopyF(renderer, texture, nullptr, &place);
    SDL_DestroyTexture(texture);
}

}  // namespace overlay_paint
