#pragma once
// An off-screen picture to draw nodes into: begin(), visit nodes, end(). Also a node: it
// shows its picture through its sprite (drawn upright, anchor (0.5, 0.5)).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Node.h"

struct SDL_Texture;

namespace ge {

class Image;
class Sprite;
class Texture2D;

class RenderTexture : public Node {
  public:
    /// A transparent target of `width` x `height` points. Null on failure.
    static RenderTexture* create(int width, int height);
    bool initWithSize(int width, int height);

    /// Directs drawing into this picture (nodes keep their world positions: point (0, 0)
    /// of the world is the bottom-left pixel of the picture).
    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void clear(float r, float g, float b, float a);
    void end();

    /// Reads the picture back upright (top row first). Retained: the caller releases it.
    Image* newImage() const;
    bool saveToFile(const std::string& path, bool keepAlpha = true) const;
    Sprite* getSprite() const { return sprite_; }
    Texture2D* getTexture() const;
    const char* getTypeName() const override { return "rendertexture"; }

    RenderTexture() = default;

  protected:
    ~RenderTexture() override;

  private:
    /// Reads the target into pixels_ (straight alpha) and refreshes the shown texture.
    void readBack();
    Sprite* sprite_ = nullptr;
    Texture2D* target_ = nullptr;   ///< what is drawn into; holds premultiplied colour
    Texture2D* picture_ = nullptr;  ///< the straight-alpha copy the sprite shows
    std::vector<uint8_t> pixels_;
    int width_ = 0, height_ = 0;
    bool drawing_ = false;
};

}  // namespace ge
