/*
 * Draws nodes into an off-screen SDL texture and shows the result through a child sprite. begin()
 * makes the texture the renderer's target, and end() flushes the queued triangles, copies the
 * pixels through pixels_ into picture_ and then pops the target. The sprite and newImage()
 * therefore show what the last end() read, not drawing still in progress. drawing_ marks the
 * stretch between the two calls, and clear() opens and closes one of its own when none is open.
 */
#include "engine/RenderTexture.h"

#include <SDL.h>

#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/RunServices.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

namespace ge {

// Blending straight-alpha pictures into a target that starts transparent leaves
// premultiplied colour there. The target is therefore read back after every end() and
// divided by alpha into a plain straight-alpha texture: that copy is what the sprite shows
// and what newImage() returns, so a captured picture looks like the original when drawn
// again, on every renderer (the software one has no premultiplied blend mode).

namespace {

// Divides each colour byte by its alpha, with a / 2 added to round to nearest: a stored 64 at
// alpha 128 gives (16320 + 64) / 128 = 128. Alpha 0 has no colour to recover and becomes black,
// and a colour larger than its alpha is capped at 255.
void unpremultiply(std::vector<uint8_t>& rgba) {
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        unsigned a = rgba[i + 3];
        if (a == 255) continue;
        for (size_t c = 0; c < 3; ++c) {
            unsigned value = a ? (rgba[i + c] * 255u + a / 2) / a : 0u;
            rgba[i + c] = uint8_t(value > 255u ? 255u : value);
        }
    }
}

// Clamps before the cast, because converting an out-of-range float to uint8_t is undefined. Inside
// the range it rounds to nearest, so 0.5 becomes 128.
Color4B colorFromFloats(float r, float g, float b, float a) {
    auto byte = [](float v) { return uint8_t(v <= 0.f ? 0 : v >= 1.f ? 255 : v * 255.f + 0.5f); };
    return Color4B(byte(r), byte(g), byte(b), byte(a));
}

}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    auto* texture = new (std::nothrow) RenderTexture();
    if (texture && texture->initWithSize(width, height)) {
        texture->autorelease();
        return texture;
    }
    // A half-built object is released too: the destructor checks each pointer, so init may stop at
    // any step.
    if (texture) texture->release();
    return nullptr;
}

bool RenderTexture::initWithSize(int width, int height) {
    Renderer* renderer = RunServices::current().ensureRenderer();
    if (!renderer || width <= 0 || height <= 0) return false;
    SDL_Texture* target = SDL_CreateTexture(renderer->getSDLRenderer(), SDL_PIXELFORMAT_RGBA32,
                                            SDL_TEXTUREACCESS_TARGET, width, height);
    if (!target) {
        logWarning(std::string("cannot create a render target: ") + SDL_GetError());
        return false;
    }
    target_ = new Texture2D();
    target_->initWithSDLTexture(target, width, height);
    width_ = width;
    height_ = height;
    pixels_.assign(size_t(width) * size_t(height) * 4, 0);
    picture_ = new Texture2D();
    if (!picture_->initWithData(pixels_.data(), width, height)) return false;
    sprite_ = Sprite::createWithTexture(picture_);
    if (!sprite_) return false;
    // This reference is the object's own, paired with the release in the destructor.
    sprite_->retain();
    sprite_->setPosition(width * 0.5f, height * 0.5f);
    addChild(sprite_);
    setContentSize(Size(float(width), float(height)));
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // A new SDL target has undefined contents. This clear runs a whole begin() and end(), so it
    // must come after target_, picture_ and pixels_ are ready.
    clear(0.f, 0.f, 0.f, 0.f);
    return true;
}

RenderTexture::~RenderTexture() {
    // Must come before the releases: end() still writes to picture_ and takes target_ off the
    // renderer's stack.
    if (drawing_) end();
    if (sprite_) sprite_->release();
    if (picture_) picture_->release();
    if (target_) target_->release();
}

void RenderTexture::begin() {
    Renderer* renderer = RunServices::current().getRenderer();
    // A second begin() while drawing is ignored, so pushes and pops stay paired. If nothing was
    // pushed, drawing_ stays false and end() does nothing.
    if (drawing_ || !renderer || !target_->getSDLTexture()) return;
    renderer->pushTarget(target_->getSDLTexture(), float(height_));
    SDL_SetTextureBlendMode(target_->getSDLTexture(), SDL_BLENDMODE_NONE);
    drawing_ = true;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    if (drawing_) RunServices::current().getRenderer()->clearTarget(colorFromFloats(r, g, b, a));
}

void RenderTexture::clear(float r, float g, float b, float a) {
    if (drawing_) {
        RunServices::current().getRenderer()->clearTarget(colorFromFloats(r, g, b, a));
        return;
    }
    beginWithClear(r, g, b, a);
    end();
}

void RenderTexture::end() {
    if (!drawing_) return;
    Renderer* renderer = RunServices::current().getRenderer();
    // SDL reads whatever target is current, so the queued triangles must be flushed first and the
    // target popped only after the read.
    renderer->flush();
    readBack();
    renderer->popTarget();
    drawing_ = false;
}

void RenderTexture::readBack() {
    SDL_Renderer* sdl = RunServices::current().getRenderer()->getSDLRenderer();
    if (SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, pixels_.data(), width_ * 4) !=
        0) {
        // On failure the sprite's texture keeps its previous picture.
        logWarningOnce(std::string("render texture read back failed: ") + SDL_GetError());
        return;
    }
    unpremultiply(pixels_);
    picture_->updateRegion(pixels_.data(), width_ * 4, 0, 0, width_, height_);
}

Image* RenderTexture::newImage() const {
    auto* image = new Image();
    if (!image->initWithRawData(pixels_.data(), width_, height_)) {
        image->release();
        return nullptr;
    }
    return image;
}

bool RenderTexture::saveToFile(const std::string& path, bool keepAlpha) const {
    Image* image = newImage();
    if (!image) return false;
    bool saved = image->saveToPNG(path, keepAlpha);
    image->release();
    return saved;
}

Texture2D* RenderTexture::getTexture() const {
    return picture_;
}

}  // namespace ge
