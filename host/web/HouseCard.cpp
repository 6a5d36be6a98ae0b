/*
 * Shows a full-screen card of up to three app icons, or a title picture when no icon can be drawn,
 * and keeps it up for at least kCloseAfter. open starts the card, tick adds to shown_, and draw
 * and release both read shown_, so the close button appears and starts to work at the same moment.
 * Sizes and touches are in the points given to open.
 */
#include "host/web/HouseCard.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/FileUtils.h"
#include "game/service/LumoAppManager.h"
#include "game/shell/LanguageManager.h"
#include "host/common/OverlayPaint.h"

using namespace vg;

namespace {

using namespace overlay_paint;

constexpr float kFinger = 56.f;  // the close button, comfortably over a finger's 44 points

// The surface only borrows the image's pixels, 4 bytes each with rows of width * 4, while the
// texture gets its own copy. The caller must destroy the texture.
SDL_Texture* textureOf(SDL_Renderer* renderer, const ge::Image& image) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.getData()), image.getWidth(), image.getHeight(), 32,
        image.getWidth() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

}  // namespace

HouseCard::HouseCard(SDL_Renderer* renderer) : renderer_(renderer) {}

// Must run while the renderer still exists, because SDL_DestroyRenderer frees its textures too.
HouseCard::~HouseCard() {
    if (art_) SDL_DestroyTexture(art_);
}

void HouseCard::open(float pointsWide, float pointsHigh) {
    w_ = pointsWide;
    h_ = pointsHigh;
    shown_ = 0.f;
    open_ = true;
    // The picture is kept between openings; a failed load leaves null and is tried again at the
    // next open.
    if (!art_) {
        std::string path = ge::FileUtils::getInstance()->fullPathForFilename("kaichang/title.png");
        art_ = IMG_LoadTexture(renderer_, path.c_str());
    }
}

void HouseCard::tick(float dt) {
    if (open_) shown_ += dt;
}

SDL_FRect HouseCard::closeButton() const {
    // On a 400 x 800 screen the button spans x 312 to 368 and y 116 to 172.
    return {w_ * 0.92f - kFinger, h_ * 0.18f - kFinger * 0.5f, kFinger, kFinger};
}

bool HouseCard::release(float x, float y) {
    // Returns true only for the release that closes the card; earlier ones and those outside the
    // button change nothing.
    if (!open_ || shown_ < kCloseAfter) return false;
    SDL_FRect b = closeButton();
    if (x < b.x || x > b.x + b.w || y < b.y || y > b.y + b.h) return false;
    open_ = false;
    return true;
}

void HouseCard::drawPicture(SDL_Texture* texture, const SDL_FRect& box) {
    int tw = 0, th = 0;
    if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 ||
        th <= 0)
        return;
    // The smaller ratio keeps the whole picture inside the box without distortion: 200 x 100 in a
    // 100 x 100 box scales by 0.5 to 100 x 50, centred 25 down.
    float scale = std::min(box.w / float(tw), box.h / float(th));
    SDL_FRect dst{box.x + (box.w - tw * scale) * 0.5f, box.y + (box.h - th * scale) * 0.5f,
                  tw * scale, th * scale};
    SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
}

void HouseCard::drawText(const std::string& text, float cx, float cy) {
    drawWords(renderer_, text, cx, cy, 28, kInk, w_ * 0.8f);
}

// Up to three of the maker's games whose icons have arrived, side by side.
int HouseCard::drawApps(const SDL_FRect& area) {
    int shown = 0;
    for (const LUMOAPP_TYPE& app : LumoAppManager::getInstance()->getAppList()) {
        if (shown == 3) break;
        // A skipped app takes no place, since shown grows only after an icon is drawn.
        if (!app.image || app.image->getWidth() <= 0) continue;
        SDL_Texture* icon = textureOf(renderer_, *app.image);
        if (!icon) continue;
        float side = std::min(area.w / 3.f, area.h) * 0.85f;
        // Centres of three equal columns: 50, 150 and 250 in an area 300 wide. A single icon
        // therefore sits in the left column.
        float cx = area.x + area.w * (float(shown) + 0.5f) / 3.f;
        drawPicture(icon, {cx - side * 0.5f, area.y + (area.h - side) * 0.5f, side, side});
        SDL_DestroyTexture(icon);
        ++shown;
    }
    return shown;
}

void HouseCard::draw() {
    if (!open_) return;
    fillBox(renderer_, {0, 0, w_, h_}, kShade);
    SDL_FRect card{w_ * 0.06f, h_ * 0.12f, w_ * 0.88f, h_ * 0.76f};
    fillBox(renderer_, card, kCard);
    drawText(LanguageManager::getInstance()->getInfo("more_games"), w_ * 0.5f, h_ * 0.25f);
    SDL_FRect picture{card.x + card.w * 0.08f, h_ * 0.32f, card.w * 0.84f, h_ * 0.48f};
    if (drawApps(picture) == 0) drawPicture(art_, picture);
    if (shown_ >= kCloseAfter) {
        SDL_FRect b = closeButton();
        fillBox(renderer_, b, kButton);
        // A cross, drawn rather than written: it reads the same in every language.
        SDL_SetRenderDrawColor(renderer_, kWhite.r, kWhite.g, kWhite.b, 255);
        // Five copies of each diagonal, shifted sideways from -2 to 2, make the strokes thick.
        for (float t = -2.f; t <= 2.f; t += 1.f) {
            SDL_RenderDrawLineF(renderer_, b.x + 16 + t, b.y + 16, b.x + b.w - 16 + t,
                                b.y + b.h - 16);
            SDL_RenderDrawLineF(renderer_, b.x + b.w - 16 + t, b.y + 16, b.x + 16 + t,
                                b.y + b.h - 16);
        }
    } else {
        // The seconds left, as a shrinking bar under the card's picture.
        float left = 1.f - shown_ / kCloseAfter;
        fillBox(renderer_, {card.x + card.w * 0.1f, h_ * 0.83f, card.w * 0.8f * left, 10.f},
                kButton);
    }
}
