/*
 * Shows a texture, or a rectangle of it, as one tinted quad. Pictures given by file come from the
 * shared cache, and both ways of setting one end in the texture overload, which takes a reference
 * and resets the rectangle and content size to the whole picture. A partial rectangle therefore
 * has to be set after the texture.
 */
#include "engine/Sprite.h"

#include "engine/Renderer.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace ge {

Sprite* Sprite::create(const std::string& file) {
    auto* sprite = new (std::nothrow) Sprite();
    if (sprite && sprite->initWithFile(file)) {
        sprite->autorelease();
        return sprite;
    }
    if (sprite) sprite->release();
    return nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    auto* sprite = new (std::nothrow) Sprite();
    if (sprite && sprite->initWithTexture(texture)) {
        sprite->autorelease();
        return sprite;
    }
    if (sprite) sprite->release();
    return nullptr;
}

Sprite::~Sprite() {
    if (texture_) texture_->release();
}

bool Sprite::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    init();
    return setTexture(file);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    // Creation refuses null, while setTexture accepts it and leaves the sprite empty with size 0.
    if (!texture) return false;
    init();
    setTexture(texture);
    return true;
}

bool Sprite::setTexture(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return false;
    setTexture(texture);
    // Stored last, because the overload called above clears the name.
    file_ = file;
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    // Retain comes before release: setting the same texture again could otherwise destroy it in
    // between.
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
    file_.clear();
    Size size = texture ? texture->getContentSize() : Size();
    setTextureRect(Rect(0.f, 0.f, size.width, size.height));
}

void Sprite::setTextureRect(const Rect& rect) {
    textureRect_ = rect;
    setContentSize(rect.size);
}

void Sprite::draw(Renderer& renderer, const DrawContext& self) {
    // The width check also keeps the division below from dividing by 0.
    if (!texture_ || texture_->getPixelsWide() == 0 || self.opacity == 0) return;
    const Size& size = getContentSize();
    const Vec2 corners[4] = {self.transform.apply(Vec2(0.f, 0.f)),
                             self.transform.apply(Vec2(size.width, 0.f)),
                             self.transform.apply(Vec2(0.f, size.height)),
                             self.transform.apply(Vec2(size.width, size.height))};
    float texW = float(texture_->getPixelsWide()), texH = float(texture_->getPixelsHigh());
    // Turns texture pixels into fractions: x = 64 in a texture 256 wide gives 0.25.
    Rect uv(textureRect_.origin.x / texW, textureRect_.origin.y / texH,
            textureRect_.size.width / texW, textureRect_.size.height / texH);
    // Mirrors by starting at the far edge with a negative width: 0.25 with width 0.5 becomes 0.75
    // with width -0.5. The corners stay where they are.
    if (isFlippedX()) uv = Rect(uv.getMaxX(), uv.origin.y, -uv.size.width, uv.size.height);
    if (isFlippedY()) uv = Rect(uv.origin.x, uv.getMaxY(), uv.size.width, -uv.size.height);
    Color4B tint(self.color.r, self.color.g, self.color.b, self.opacity);
    renderer.drawQuad(texture_, corners, uv, tint, getBlendMode());
}

}  // namespace ge
