/*
 * Shows a percentage by drawing only a strip of a picture. The percentage and direction decide
 * which part of the node is covered and which part of the texture goes there, and draw() sends the
 * two as one tinted quad.
 */
#include "engine/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/Renderer.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace ge {

ProgressBar* ProgressBar::create(const std::string& file) {
    auto* bar = new (std::nothrow) ProgressBar();
    if (bar && bar->initWithFile(file)) {
        bar->autorelease();
        return bar;
    }
    if (bar) bar->release();
    return nullptr;
}

// Succeeds without a texture too: the bar then keeps its file name for getPictureFile(), but its
// content size isn't set here.
bool ProgressBar::initWithFile(const std::string& file) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    file_ = file;
    texture_ = file.empty() ? nullptr : TextureCache::getInstance()->addImage(file);
    if (texture_) {
        texture_->retain();
        setContentSize(texture_->getContentSize());
    }
    return true;
}

ProgressBar::~ProgressBar() {
    if (texture_) texture_->release();
}

void ProgressBar::setPercent(float percent) {
    // clamp would let NaN through, so non-finite values are caught first. Infinity becomes 0 as
    // well, not 100.
    percent_ = std::isfinite(percent) ? std::clamp(percent, 0.f, 100.f) : 0.f;
}

float ProgressBar::getPercent() const {
    return percent_;
}

void ProgressBar::setDirection(Direction direction) {
    direction_ = direction;
}

std::string ProgressBar::getPictureFile() const {
    return file_;
}

// Both rectangles cut the same fraction, so the picture is revealed without being squeezed. At 25
// % from the right, a 200-point bar covers x 150 to 200 and samples u 0.75 to 1.
void ProgressBar::shownPart(Rect& local, Rect& uv) const {
    float f = percent_ / 100.f;
    const Size& size = getContentSize();
    switch (direction_) {
        case Direction::FromLeft:
            local = Rect(0.f, 0.f, size.width * f, size.height);
            uv = Rect(0.f, 0.f, f, 1.f);
            break;
        case Direction::FromRight:
            local = Rect(size.width * (1.f - f), 0.f, size.width * f, size.height);
            uv = Rect(1.f - f, 0.f, f, 1.f);
            break;
        case Direction::FromBottom:
            // Texture rows run top-down, so the bottom part starts at 1 - f.
            local = Rect(0.f, 0.f, size.width, size.height * f);
            uv = Rect(0.f, 1.f - f, 1.f, f);
            break;
    }
}

void ProgressBar::draw(Renderer& renderer, const DrawContext& self) {
    if (!texture_ || percent_ <= 0.f || self.opacity == 0) return;
    Rect local, uv;
    shownPart(local, uv);
    // Transforming the four corners one by one lets the strip follow the node's rotation.
    const Vec2 corners[4] = {self.transform.apply(Vec2(local.getMinX(), local.getMinY())),
                             self.transform.apply(Vec2(local.getMaxX(), local.getMinY())),
                             self.transform.apply(Vec2(local.getMinX(), local.getMaxY())),
                             self.transform.apply(Vec2(local.getMaxX(), local.getMaxY()))};
    Color4B tint(self.color.r, self.color.g, self.color.b, self.opacity);
    renderer.drawQuad(texture_, corners, uv, tint);
}

}  // namespace ge
