#include "game/paint/DrawImageManager.h"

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

ge::Image* DrawImageManager::getInitImageIcon(std::string name) {
    return findOrDecode(initIcons_, name);
}

ge::Image* DrawImageManager::getDrawImageIcon(std::string name) {
    return findOrDecode(drawIcons_, name);
}

DrawDirtyRect DrawImageManager::takeDirtyRect() {
    DrawDirtyRect taken = dirty_;
    dirty_ = DrawDirtyRect();
    return taken;
}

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
