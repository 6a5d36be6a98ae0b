#pragma once
// Makes the words of a picture stay inside their box. A text element that names its box,
//   <text ... data-box="<width> <height>">...</text>
// is measured with the same font machinery the rasterizer draws with, then shrunk, or
// wrapped into centred lines, until it fits. A letter that no installed font has fails the
// picture instead of drawing a box.
#include <string>

struct LabelMeasure {
    double width = 0, height = 0;  // ink-free layout size in pixels
    int lines = 0;
    int unknownGlyphs = 0;  // letters drawn as "missing glyph" boxes
};

class LabelFitter {
  public:
    static bool fit(std::string& svg, std::string& error);
    // `wrapWidth` > 0 breaks the text into lines at most that wide.
    static LabelMeasure measure(const std::string& utf8, const std::string& family, bool bold,
                                double sizePx, double wrapWidth);
    // The characters of an SVG text body: entities decoded, no markup expected.
    static std::string decodeEntities(const std::string& text);
};
