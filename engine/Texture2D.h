#pragma once
// A picture on the renderer. Size in pixels equals size in points.
#include <cstdint>

#include "engine/Ref.h"
#include "engine/Types.h"

struct SDL_Texture;

namespace ge {

class Image;

class Texture2D : public Ref {
  public:
    GE_CREATE(Texture2D)
    bool init() { return true; }
    bool initWithImage(const Image* image);
    bool initWithData(const uint8_t* rgba, int width, int height);
    /// Replaces a rectangle of pixels (x, y from the top-left; `pitch` bytes per source row).
    void updateRegion(const uint8_t* rgba, int pitch, int x, int y, int width, int height);
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    SDL_Texture* getSDLTexture() const { return sdl_; }
    /// Wraps a texture created elsewhere (render targets); takes ownership.
    bool initWithSDLTexture(SDL_Texture* texture, int width, int height);
    /// Destroys the device side of every live texture (before their renderer goes away);
    /// such textures then draw nothing.
    static void releaseAllDeviceTextures();
    Texture2D() = default;

  protected:
    ~Texture2D() override;

  private:
    SDL_Texture* sdl_ = nullptr;
    int width_ = 0, height_ = 0;
};

}  // namespace ge
