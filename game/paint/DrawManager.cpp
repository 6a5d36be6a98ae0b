/*
 * Turns drag samples into stamps, paints them into a cached picture in memory and sends the
 * changed area to the sprite's texture. onDrawBegan sets where a stroke starts; onDrawImage then
 * stores the settings, builds stamps from the previous and current points and runs one pass. The
 * pass's dirty area is added to each texture made from that picture, where it gathers until a
 * refresh uploads it.
 */
#include "game/paint/DrawManager.h"

#include <cmath>

#include "engine/Texture2D.h"

namespace vg {

namespace {

// Gaps wider than this (a corrupt point) get no fill, so a sample can never stall a frame.
constexpr float kMaxFill = 65536.f;

// Truncation toward zero, kept inside int range for absurd brush sizes.
int toInt(float v) {
    // This is 2 to the 30th, exact as a float; casting a float beyond int range would be
    // undefined.
    constexpr float kLimit = 1073741824.f;
    return int(v < -kLimit ? -kLimit : (v > kLimit ? kLimit : v));
}

// The 1e9 bound lies below the limit in toInt, so centres of accepted points are never clamped.
bool isUsable(ge::Vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) < 1e9f &&
           std::fabs(p.y) < 1e9f;
}

}  // namespace

void DrawManager::onDrawBegan(ge::Vec2 point) {
    previousPoint_ = point;
}

void DrawManager::onDrawEnd() {}

void DrawManager::onDrawImage(ge::Sprite* sprite, ge::Vec2 point, const std::string& initName,
                              const std::string& drawName, DRAWTYPE type, int radius, bool isAuto) {
    if (!sprite) return;
    // The settings must be stored before decoding, since the stamps are shaped by radius, type and
    // the auto flag.
    setIsAuto(isAuto);
    setRadius(radius);
    setDrawType(type);
    setInitImage(getInitImageIcon(initName));
    setDrawImage(getDrawImageIcon(drawName));
    getDrawRects().clear();
    // The previous point is kept unconverted, so both ends go through the sprite's current
    // transform.
    onDecodeDrawImage(sprite->convertToNodeSpace(previousPoint_),
                      sprite->convertToNodeSpace(point));
    previousPoint_ = point;
    runPass(type);
    getDrawRects().clear();
    const int samples = getDrawLockNum();
    setDrawLockNum(samples + 1);
    // The counter starts at 0, so the third sample is the first that can upload. If that one
    // changes nothing, the count keeps rising and the next sample that does change a pixel
    // uploads.
    if (samples >= 2 && getIsChanged()) {
        setDrawLockNum(0);
        refreshTexture(sprite);
    }
}

void DrawManager::runPass(DRAWTYPE type) {
    switch (type) {
        case DRAW_COPY:
            drawCopyData();
            break;
        case DRAW_COVER:
            drawCoverData();
            break;
        case DRAW_CLEAR:
            drawClearData();
            break;
        default:
            // Clears the changed flag, so an unknown type cannot trigger an upload left over from
            // the previous pass.
            beginPass();
            break;
    }
    // Taking the dirty area also empties it, so it must reach all textures of this picture here.
    spreadDirty(getInitImage(), takeDirtyRect());
}

void DrawManager::onDecodeDrawImage(ge::Vec2 previous, ge::Vec2 current) {
    if (!isUsable(current)) return;
    decodePointVector(current);
    if (!getIsAuto() || !isUsable(previous)) return;
    const float dx = current.x - previous.x;
    const float dy = current.y - previous.y;
    if (std::fabs(dx) > kMaxFill || std::fabs(dy) > kMaxFill) return;
    const float s = dy / dx;
    const int nx = std::abs(int(dx));
    const int ny = std::abs(int(dy));
    // Steps one unit along the longer axis, ties going to the vertical loop. From (10, 20) to (14,
    // 22) the slope is 0.5, giving upright strips at x 10 to 14 with y 20, 20.5, 21, 21.5 and 22.
    if (nx > ny) {
        for (int i = 0; i <= nx; ++i) {
            const float t = float(dx > 0 ? i : -i);
            decodeLineVector(ge::Vec2(previous.x + t, previous.y + s * t), false);
        }
        return;
    }
    for (int i = 0; i <= ny; ++i) {
        const float t = float(dy > 0 ? i : -i);
        // With no sideways step (or at t = 0) x stays put; t / s would be 0 / 0 there.
        const float x = (dx == 0.f || i == 0) ? previous.x : previous.x + t / s;
        decodeLineVector(ge::Vec2(x, previous.y + t), true);
    }
}

namespace {

// A stamp reaching `halfX` and `halfY` points from its centre.
DrawRect stampAround(ge::Vec2 point, float halfX, float halfY, bool circle) {
    DrawRect rect;
    // Edges and centre are truncated separately, so a stamp can be lopsided: x 3.5 with half 5
    // gives -1 to 8 around centre 3.
    rect.left = toInt(point.x - halfX);
    rect.right = toInt(point.x + halfX);
    rect.bottom = toInt(point.y - halfY);
    rect.top = toInt(point.y + halfY);
    rect.centerX = toInt(point.x);
    rect.centerY = toInt(point.y);
    rect.circle = circle;
    return rect;
}

}  // namespace

void DrawManager::decodePointVector(ge::Vec2 point) {
    const float r = float(getRadius());
    getDrawRects().push_back(stampAround(point, r, r, true));
}

void DrawManager::decodeLineVector(ge::Vec2 point, bool vertical) {
    const float r = float(getRadius());
    // Copying a pixel twice gives the same result, but blending it twice moves it further. Copy
    // strips therefore can be 11 pixels thick at whole coordinates, while the other types use a
    // single row or column.
    const float h = getDrawType() == DRAW_COPY ? 5.f : 0.f;
    getDrawRects().push_back(stampAround(point, vertical ? r : h, vertical ? h : r, false));
}

void DrawManager::onClearDrawImage(const std::string& name) {
    for (DrawImageIcon& icon : getInitIcons()) {
        if (icon.name != name) continue;
        ge::Image fresh;
        if (!fresh.initWithFile(name)) continue;  // keep the picture rather than lose it
        // Refills the same image object, so the current picture pointer and the texture entries
        // that refer to it stay valid.
        icon.image->initWithRawData(fresh.getData(), fresh.getWidth(), fresh.getHeight());
        markWholeImageDirty(icon.image);
    }
}

void DrawManager::onDrawImageAll(const std::string& name, const std::string& fileName) {
    ge::Image fresh;
    // Decoding comes first, so a bad file leaves the pictures untouched.
    if (!fresh.initWithFile(fileName)) return;
    for (DrawImageIcon& icon : getInitIcons()) {
        if (icon.name != name) continue;
        icon.image->initWithRawData(fresh.getData(), fresh.getWidth(), fresh.getHeight());
        markWholeImageDirty(icon.image);
    }
}

void DrawManager::refreshTexture(ge::Sprite* sprite) {
    ge::Image* image = getInitImage();
    if (!sprite || !image || image->getDataLen() == 0) return;
    dropUnusedTextures();
    // Looked up only after the drop above, because erasing entries would invalidate a pointer into
    // the list.
    OwnTexture* own = findOwnTexture(sprite->getTexture(), image);
    if (own) {
        const DrawDirtyRect& d = own->dirty;
        if (!d.isEmpty()) {
            const int pitch = image->getWidth() * 4;
            // The pitch spans a full picture row, so the upload can step over unchanged columns:
            // at width 100, top 2 and left 10 start at byte 840. Edges are inclusive, hence the +
            // 1 in both sizes.
            const uint8_t* first = image->getData() + size_t(d.top) * pitch + size_t(d.left) * 4;
            own->texture->updateRegion(first, pitch, d.left, d.top, d.right - d.left + 1,
                                       d.bottom - d.top + 1);
        }
        own->dirty = DrawDirtyRect();
        return;
    }
    // The sprite still shows a shared picture (the file's texture): give it its own copy,
    // later refreshes only send what changed.
    ge::Texture2D* texture = ge::create<ge::Texture2D>();
    if (!texture || !texture->initWithImage(image)) return;
    // This reference is the list's own, and dropUnusedTextures counts on it. The dirty area starts
    // empty because the texture was just built from the whole picture.
    texture->retain();
    ownTextures_.push_back({texture, image, DrawDirtyRect()});
    sprite->setTexture(texture);
}

// Reads the area without clearing it; a sprite still on a shared texture reports empty even if its
// picture was painted.
DrawDirtyRect DrawManager::getPendingRefresh(ge::Sprite* sprite) {
    OwnTexture* own = sprite ? findOwnTexture(sprite->getTexture(), getInitImage()) : nullptr;
    return own ? own->dirty : DrawDirtyRect();
}

DrawManager::OwnTexture* DrawManager::findOwnTexture(ge::Texture2D* texture, ge::Image* image) {
    if (!texture) return nullptr;
    for (OwnTexture& own : ownTextures_) {
        if (own.texture != texture || own.image != image) continue;
        // A reloaded picture may have another size; null then makes refreshTexture build a new
        // texture instead of updating one that no longer fits.
        if (texture->getPixelsWide() != image->getWidth() ||
            texture->getPixelsHigh() != image->getHeight())
            return nullptr;
        return &own;
    }
    return nullptr;
}

void DrawManager::spreadDirty(ge::Image* image, const DrawDirtyRect& rect) {
    if (rect.isEmpty()) return;
    // Several textures can come from one picture, and each keeps its own area because they are
    // uploaded separately.
    for (OwnTexture& own : ownTextures_) {
        if (own.image == image) own.dirty.add(rect);
    }
}

void DrawManager::markWholeImageDirty(ge::Image* image) {
    DrawDirtyRect all;
    if (image->getWidth() > 0 && image->getHeight() > 0) {
        // Two opposite corners are enough, as add grows the rectangle to hold both.
        all.add(0, 0);
        all.add(image->getWidth() - 1, image->getHeight() - 1);
    }
    spreadDirty(image, all);
}

DrawManager::~DrawManager() {
    for (OwnTexture& own : ownTextures_) own.texture->release();
}

void DrawManager::dropUnusedTextures() {
    for (size_t i = 0; i < ownTextures_.size();) {
        // A count of 1 means only the list's reference is left. After an erase the next entry
        // slides into slot i, so i stays put.
        if (ownTextures_[i].texture->getReferenceCount() > 1) {
            ++i;
            continue;
        }
        ownTextures_[i].texture->release();  // no sprite shows it any more
        ownTextures_.erase(ownTextures_.begin() + long(i));
    }
}

}  // namespace vg
