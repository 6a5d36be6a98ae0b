/*
 * Shows text either as one TrueType picture or as a quad for each bitmap glyph. The init methods
 * choose the kind, store font and text and call rebuild, as do the setters that affect layout;
 * rebuild remakes texture_ or glyphs_ and normally the content size with them. draw works only
 * from what rebuild left, multiplying in the colours, so a new property that changes the text's
 * shape has to trigger rebuild. Fonts stay owned by LabelFonts, while the label holds a reference
 * to its own texture_.
 */
#include "engine/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/LabelFallback.h"
#include "engine/LabelFonts.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/TextPicture.h"
#include "engine/Texture2D.h"

namespace ge {

namespace {

template <class Init>
Label* makeLabel(Init init) {
    auto* label = new (std::nothrow) Label();
    if (label && init(label)) {
        // Success hands the creation reference to autorelease; a failed init gives it up below,
        // and the caller gets null.
        label->autorelease();
        return label;
    }
    if (label) label->release();
    return nullptr;
}

// Leaves `rendered` for the caller to free. The texture returned carries its creation reference,
// which setTexture takes over.
Texture2D* textureFromSurface(SDL_Surface* rendered) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return nullptr;
    std::vector<uint8_t> pixels(size_t(rgba->w) * rgba->h * 4);
    for (int row = 0; row < rgba->h; ++row) {
        // Surface rows may be padded, so pitch can exceed w * 4; copying row by row packs them
        // tightly.
        const auto* src = static_cast<const uint8_t*>(rgba->pixels) + size_t(row) * rgba->pitch;
        std::copy(src, src + size_t(rgba->w) * 4, pixels.data() + size_t(row) * rgba->w * 4);
    }
    auto* texture = new (std::nothrow) Texture2D();
    if (texture && !texture->initWithData(pixels.data(), rgba->w, rgba->h)) {
        texture->release();
        texture = nullptr;
    }
    SDL_FreeSurface(rgba);
    return texture;
}

// A label's picture larger than this (64 MB of RGBA) is not made: layouts are data, and a
// text node of size 4444 would otherwise ask for half a gigabyte.
constexpr double kMaxTextPixels = 4096.0 * 4096.0;

// An upper bound on the pixels the wrapped rendering of `text` makes, from its one-line
// measure. Lines end at newlines, at spaces, or inside a word that meets the wrap width,
// each such line then holding more than the wrap width less a glyph (taken as two heights).
double textPixelsAtMost(TTF_Font* font, const std::string& text, int wrap) {
    int w = 0, h = 0;
    // Text that cannot be measured counts as infinitely large, so renderTTF declines to draw it.
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return HUGE_VAL;
    const double glyph = 2.0 * std::max(h, TTF_FontLineSkip(font));
    double width = w, lines = 1.0 + double(std::count(text.begin(), text.end(), '\n'));
    if (wrap > 0) {
        width = std::min(double(w), std::max(double(wrap), glyph));
        lines += double(std::count(text.begin(), text.end(), ' '));
        // With w 1000, wrap 200, line height 20 and 9 spaces, glyph is 40 and lines come to 1 + 9
        // + ceil(1000 / 160) = 17, so the result is 200 * 17 * 20 = 68000. When wrap is close to
        // glyph or below it, the divisor would be tiny or negative, so each byte counts as a line
        // instead.
        lines += wrap > 2.0 * glyph ? std::ceil(w / (wrap - glyph)) : double(text.size());
    }
    return width * lines * std::max(h, TTF_FontLineSkip(font));
}

}  // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize) {
    return makeLabel([&](Label* l) { return l->initWithTTF(text, fontFile, fontSize); });
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text) {
    return makeLabel([&](Label* l) { return l->initWithBMFont(fntFile, text); });
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize) {
    fontFile_ = fontFile;
    fontSize_ = fontSize > 0.f ? fontSize : 24.f;
    // Opening the font here lets an unusable file fail the init; renderTTF asks for the same file
    // and size and gets the cached font.
    if (!LabelFonts::openTTF(fontFile_, int(std::lround(fontSize_)))) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    text_ = text;
    rebuild();
    return true;
}

bool Label::initWithBMFont(const std::string& fntFile, const std::string& text) {
    bmFont_ = LabelFonts::loadBMFont(fntFile);
    if (!bmFont_) return false;
    fontFile_ = fntFile;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    text_ = text;
    rebuild();
    return true;
}

Label::~Label() {
    setTexture(nullptr);
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    rebuild();
}

const std::string& Label::getString() const {
    return text_;
}

void Label::setTextColor(const Color4B& color) {
    // Needs no rebuild, since draw multiplies this colour into the tint.
    textColor_ = color;
}

void Label::setFontSize(float size) {
    // The form !(size > 0.f) turns away NaN as well as zero and negative sizes.
    if (bmFont_ || !(size > 0.f) || size == fontSize_) return;
    fontSize_ = size;
    rebuild();
}

void Label::setMaxLineWidth(float width) {
    maxLineWidth_ = std::max(0.f, width);
    rebuild();
}

void Label::setTexture(Texture2D* texture) {
    // Takes over the caller's reference without retaining, so pass a newly made texture or null,
    // not the one already held.
    if (texture_) texture_->release();
    texture_ = texture;
}

void Label::rebuild() {
    if (bmFont_)
        layoutBitmapGlyphs();
    else
        renderTTF();
}

void Label::renderTTF() {
    // Goes first so that the early returns below do not leave the old text's picture on screen.
    setTexture(nullptr);
    TTF_Font* font = LabelFonts::openTTF(fontFile_, int(std::lround(fontSize_)));
    if (!font) return;
    if (text_.empty()) {
        // Empty text still has the height of a line, with no width.
        setContentSize(Size(0.f, float(TTF_FontHeight(font))));
        return;
    }
    const int wrap = int(std::min(std::lround(maxLineWidth_), long(INT32_MAX)));
    if (textPixelsAtMost(font, text_, wrap) > kMaxTextPixels) {
        logWarningOnce("text too large to draw at size " + std::to_string(fontSize_));
        setContentSize(Size(0.f, 0.f));
        return;
    }
    SDL_Surface* rendered =
        TextPicture::render(text_, fontFile_, int(std::lround(fontSize_)), wrap);
    if (!rendered) return;
    setContentSize(Size(float(rendered->w), float(rendered->h)));
    setTexture(textureFromSurface(rendered));
    SDL_FreeSurface(rendered);
}

void Label::layoutBitmapGlyphs() {
    glyphs_.clear();
    const BMFont& font = bmFont_->font;
    int lines = 1 + int(std::count(text_.begin(), text_.end(), '\n'));
    float height = float(lines * font.getLineHeight());
    // y grows upwards, so the first line's top is the full height: two lines of 20 have their tops
    // at 40 and 20.
    float pen = 0.f, top = height, widest = 0.f;
    uint32_t previous = 0;
    for (size_t i = 0; i < text_.size();) {
        uint32_t c = LabelFallback::nextCodepoint(text_, i);
        if (c == '\n') {
            widest = std::max(widest, pen);
            pen = 0.f;
            top -= float(font.getLineHeight());
            previous = 0;
        } else if (const BMGlyph* g = font.findGlyph(c)) {
            // previous is 0 at the start of a line, so no kerning pair spans a newline. A
            // character without a glyph is skipped: it adds no advance and leaves previous as it
            // was.
            pen += float(font.getKerning(previous, c));
            previous = c;
            placeGlyph(*g, pen, top);
            pen += float(g->xAdvance);
        }
    }
    // The last line has no newline to record its width, so pen is compared once more.
    setContentSize(Size(std::max(widest, pen), height));
}

void Label::placeGlyph(const BMGlyph& g, float pen, float top) {
    // A negative page turns into a huge size_t and fails the bounds test. Storing only glyphs
    // whose page is loaded lets draw index pages without checking.
    Texture2D* page = size_t(g.page) < bmFont_->pages.size() ? bmFont_->pages[g.page] : nullptr;
    if (!page || g.width <= 0 || g.height <= 0) return;
    float pw = float(page->getPixelsWide()), ph = float(page->getPixelsHigh());
    // yOffset counts down from the line's top: top 40, yOffset 4 and height 12 give a quad from y
    // 24 to 36.
    Rect local(pen + g.xOffset, top - g.yOffset - g.height, float(g.width), float(g.height));
    Rect uv(g.x / pw, g.y / ph, g.width / pw, g.height / ph);
    glyphs_.push_back(Glyph{local, uv, g.page});
}

void Label::draw(Renderer& renderer, const DrawContext& self) {
    // Multiplies before dividing and drops the fraction: opacity 128 with text alpha 200 gives
    // 100.
    uint8_t alpha = uint8_t(self.opacity * textColor_.a / 255);
    if (alpha == 0) return;
    Color4B tint(uint8_t(self.color.r * textColor_.r / 255),
                 uint8_t(self.color.g * textColor_.g / 255),
                 uint8_t(self.color.b * textColor_.b / 255), alpha);
    auto quad = [&](Texture2D* texture, const Rect& local, const Rect& uv) {
        // Each corner is transformed by itself, so a rotated or skewed node still gets the right
        // quad. The order is row by row, lower y first, not around the outline.
        const Vec2 corners[4] = {self.transform.apply(Vec2(local.getMinX(), local.getMinY())),
                                 self.transform.apply(Vec2(local.getMaxX(), local.getMinY())),
                                 self.transform.apply(Vec2(local.getMinX(), local.getMaxY())),
                                 self.transform.apply(Vec2(local.getMaxX(), local.getMaxY()))};
        renderer.drawQuad(texture, corners, uv, tint);
    };
    if (texture_) {
        const Size& size = getContentSize();
        quad(texture_, Rect(0.f, 0.f, size.width, size.height), Rect(0.f, 0.f, 1.f, 1.f));
    }
    for (const Glyph& g : glyphs_) quad(bmFont_->pages[g.page], g.local, g.uv);
}

}  // namespace ge
