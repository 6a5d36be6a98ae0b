#pragma once
// An off-screen picture to draw nodes into: begin(), visit nodes, end(). Also a node: it
// shows its picture through its sprite (drawn upright, anchor (0.5, 0.5)).
#include <string>

#include "engine/Node.h"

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
    Sprite* sprite_ = nullptr;
};

}  // namespace ge
