#pragma once
// Text: TrueType (SDL2_ttf; DejaVu Sans when no font is named) or a bitmap font (.fnt).
// The content size follows the text at once; anchor (0.5, 0.5).
#include <string>
#include <vector>

#include "engine/Node.h"

namespace ge {

class Texture2D;
struct BMGlyph;
struct LoadedBMFont;

class Label : public Node {
  public:
    /// `fontFile` empty: the default TrueType font. Null when the font cannot be opened.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize);
    /// Null when the .fnt file is missing or malformed. Lines break at '\n' only.
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text);
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize);
    bool initWithBMFont(const std::string& fntFile, const std::string& text);

    void setString(const std::string& text);
    const std::string& getString() const;
    /// Multiplies the node's colour; white by default.
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }
    /// TrueType labels only.
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    /// Wraps at this width in points (0: one line; TrueType labels).
    void setMaxLineWidth(float width);
    bool isBitmapFont() const { return bmFont_ != nullptr; }
    const char* getTypeName() const override { return "label"; }
    void draw(Renderer& renderer, const DrawContext& self) override;

    Label() = default;

  protected:
    ~Label() override;

  private:
    struct Glyph {
        Rect local;  ///< node space, points
        Rect uv;     ///< 0..1 in its page
        int page;
    };
    void rebuild();
    void renderTTF();
    void layoutBitmapGlyphs();
    /// Adds the quad of one glyph with its pen at `pen`, its line's top at `top`.
    void placeGlyph(const BMGlyph& glyph, float pen, float top);
    void setTexture(Texture2D* texture);

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 24.f;
    float maxLineWidth_ = 0.f;
    Color4B textColor_;
    const LoadedBMFont* bmFont_ = nullptr;
    Texture2D* texture_ = nullptr;
    std::vector<Glyph> glyphs_;
};

}  // namespace ge
