/*
 * Owns an SDL texture together with its pixel size, filled from RGBA bytes or taken over ready
 * made. Each successful init passes through initWithSDLTexture, which records the object in a
 * shared live set. That set lets releaseAllDeviceTextures free the device side while the objects
 * themselves live on.
 */
#include "engine/Texture2D.h"

#include <SDL.h>

#include <unordered_set>

#include "engine/Image.h"
#include "engine/RunServices.h"

namespace ge {

namespace {
std::unordered_set<Texture2D*>& liveTextures() {
    // Allocated once and never freed, so textures destroyed late in program exit can still erase
    // themselves. The pointers in it hold no reference.
    static auto* live = new std::unordered_set<Texture2D*>();
    return *live;
}
}  // namespace

Texture2D::~Texture2D() {
    liveTextures().erase(this);
    if (sdl_) SDL_DestroyTexture(sdl_);
}

bool Texture2D::initWithImage(const Image* image) {
    return image && initWithData(image->getData(), image->getWidth(), image->getHeight());
}

bool Texture2D::initWithData(const uint8_t* rgba, int width, int height) {
    SDL_Renderer* renderer = RunServices::current().ensureDevice();
    if (!rgba || width <= 0 || height <= 0 || !renderer) return false;
    // RGBA32 means bytes in the order R, G, B, A on any byte order of the machine, hence four
    // bytes per pixel in the row pitch below.
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) return false;
    SDL_UpdateTexture(texture, nullptr, rgba, width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return initWithSDLTexture(texture, width, height);
}

void Texture2D::updateRegion(const uint8_t* rgba, int pitch, int x, int y, int width, int height) {
    if (!sdl_ || !rgba) return;
    SDL_Rect area{x, y, width, height};
    SDL_Rect whole{0, 0, width_, height_};
    SDL_Rect clipped;
    if (!SDL_IntersectRect(&area, &whole, &clipped)) return;
    // Skips the source rows and pixels that were clipped away: with x = -2 the first two pixels, 8
    // bytes, of each row are passed over.
    const uint8_t* first = rgba + size_t(clipped.y - y) * pitch + size_t(clipped.x - x) * 4;
    SDL_UpdateTexture(sdl_, &clipped, first, pitch);
}

// On success the previous SDL texture is destroyed and the new one is owned.
bool Texture2D::initWithSDLTexture(SDL_Texture* texture, int width, int height) {
    if (!texture) return false;
    if (sdl_) SDL_DestroyTexture(sdl_);
    sdl_ = texture;
    width_ = width;
    height_ = height;
    liveTextures().insert(this);
    return true;
}

void Texture2D::releaseAllDeviceTextures() {
    for (Texture2D* texture : liveTextures()) {
        if (texture->sdl_) SDL_DestroyTexture(texture->sdl_);
        // Nulled so that the destructor does not destroy it a second time.
        texture->sdl_ = nullptr;
    }
    liveTextures().clear();
}

}  // namespace ge
