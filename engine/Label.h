#pragma once
// Text: TrueType (SDL2_ttf; DejaVu Sans when no font is named) or a bitmap font (.fnt).
#include <string>

#include "engine/Node.h"

namespace ge {

class Label : public Node {
public:
    /// `fontFile` empty: the default TrueType font. Null when the font cannot be opened.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize);
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text);
    void setString(const std::string& text);
    const std::string& getString() const;
    void setTextColor(const Color4B& color);
    void setFontSize(float size);
    /// Wraps at this width in points (0: one line).
    void setMaxLineWidth(float width);
    const char* getTypeName() const override { return "label"; }
};

}  // namespace ge
