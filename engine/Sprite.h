#pragma once
// A node that shows a texture (or a sub-rectangle of one), tinted by its displayed colour.
#include <string>

#include "engine/BlendMode.h"
#include "engine/Node.h"

namespace ge {

class Texture2D;

class Sprite : public Node {
  public:
    /// An empty sprite (no texture); give it a content size if it should have one.
    GE_CREATE(Sprite)
    /// Null when the picture cannot be found or decoded.
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture2D* texture);
    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithTexture(Texture2D* texture);

    /// Shows another picture; the content size becomes the new picture's full size.
    /// Returns false (and keeps the old picture) when the file cannot be loaded.
    bool setTexture(const std::string& file);
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }
    /// Shows only this rectangle of the texture (in texture pixels, top-left origin).
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return textureRect_; }
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }
    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }

    std::string getPictureFile() const override { return file_; }
    const char* getTypeName() const override { return "sprite"; }
    void draw(Renderer& renderer, const DrawContext& self) override;

    Sprite() = default;

  protected:
    ~Sprite() override;

  private:
    Texture2D* texture_ = nullptr;
    Rect textureRect_;
    std::string file_;
    bool flippedX_ = false, flippedY_ = false;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace ge
