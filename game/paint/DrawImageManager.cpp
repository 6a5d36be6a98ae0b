/*
 * Holds the brush settings, the two picture caches and the dirty area that painting passes build
 * on. Cached pictures are found by name and live until the destructor, so the image setters store
 * plain pointers without taking a reference.
 */
#include "game/paint/DrawImageManager.h"

#include <cstdlib>

namespace vg {

ge::Image* DrawImageManager::getInitImage() {
    return initImage_;
}
void DrawImageManager::setInitImage(ge::Image* image) {
    initImage_ = image;
}
ge::Image* DrawImageManager::getDrawImage() {
    return drawImage_;
}
void DrawImageManager::setDrawImage(ge::Image* image) {
    drawImage_ = image;
}
bool DrawImageManager::getIsAuto() {
    return isAuto_;
}
void DrawImageManager::setIsAuto(bool on) {
    isAuto_ = on;
}
int DrawImageManager::getRadius() {
    return radius_;
}
void DrawImageManager::setRadius(int radius) {
    radius_ = radius;
}
DRAWTYPE DrawImageManager::getDrawType() {
    return drawType_;
}
void DrawImageManager::setDrawType(DRAWTYPE type) {
    drawType_ = type;
}
int DrawImageManager::getDrawLockNum() {
    return drawLockNum_;
}
void DrawImageManager::setDrawLockNum(int num) {
    drawLockNum_ = num;
}

DrawImageManager::~DrawImageManager() {
    // The decoded pictures are this painter's own, for as long as it lives.
    for (const DrawImageIcon& icon : initIcons_) icon.image->release();
    for (const DrawImageIcon& icon : drawIcons_) icon.image->release();
}

ge::Image* DrawImageManager::getInitImageIcon(const std::string& name) {
    return findOrDecode(initIcons_, name);
}

ge::Image* DrawImageManager::getDrawImageIcon(const std::string& name) {
    return findOrDecode(drawIcons_, name);
}

// Entry dy is the half width of the rows dy above and below the centre. Radius 5 gives six
// entries: dy 3 works from m = 16, while dy 5 has m = 0 and stores -1. The radius is remembered
// before the size check, so an oversized brush also returns early, with an empty table.
const std::vector<int>& DrawImageManager::circleSpans() {
    constexpr int kMaxTableRadius = 4096;
    const long long r = std::llabs((long long)radius_);
    if (r == circleSpansRadius_) return circleSpans_;
    circleSpansRadius_ = r;
    circleSpans_.clear();
    if (r > kMaxTableRadius) return circleSpans_;
    for (long long dy = 0; dy <= r; ++dy) {
        const long long m = r * r - dy * dy;
        circleSpans_.push_back(m <= 0 ? -1 : int(draw_detail::halfSpan(m)));
    }
    return circleSpans_;
}

DrawDirtyRect DrawImageManager::takeDirtyRect() {
    DrawDirtyRect taken = dirty_;
    dirty_ = DrawDirtyRect();
    return taken;
}

// The reference from new belongs to the cache, and callers get a borrowed pointer. A failed decode
// is not tried again, because its name is now in the cache.
ge::Image* DrawImageManager::findOrDecode(std::vector<DrawImageIcon>& cache,
                                          const std::string& name) {
    for (const DrawImageIcon& icon : cache) {
        if (icon.name == name) return icon.image;
    }
    // An undecodable file stays cached as an empty picture, so every pixel is skipped.
    ge::Image* image = new ge::Image();
    if (!image->initWithFile(name)) image->initEmpty(0, 0);
    cache.push_back({name, image});
    return image;
}

}  // namespace vg
