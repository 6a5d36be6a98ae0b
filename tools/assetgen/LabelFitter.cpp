/*
 * Shrinks or wraps the words of SVG text elements that carry a data-box, leaving the rest of the
 * picture as it stands. The scan in fit copies the text between such elements, decodes each body
 * and hands it to fitText, which tries falling sizes until a Pango measurement fits the box. The
 * winning size and lines go through rewrite, which escapes the words again and builds the new
 * element. Measuring and line splitting share layoutFor, so the lines written are broken by the
 * same rules as the lines measured. No state is kept between calls.
 */
#include "LabelFitter.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "TextWriters.h"

namespace {

// A label never drops below this share of its designed size: smaller than that it is
// unreadable, and the build should say so instead.
constexpr double kSmallestShare = 0.5;
// Down to this share one line is tried before any wrapping. With a designed size of 40 that means
// one line from 40 to 30, then wrapped lines from 40 to 20, then one line from 30 to 20.
constexpr double kPreferredShare = 0.75;
// In font sizes. The height test and the distance between written lines both use it, so the two
// have to change together.
constexpr double kLineSpacing = 1.2;
// Where the middle of a line of capitals sits above its baseline, in font sizes.
constexpr double kMiddleAboveBaseline = 0.36;

// The space in front of the key keeps "x" from matching the end of a longer name such as data-x. A
// missing attribute and an unclosed value both give an empty string.
std::string attribute(const std::string& tag, const std::string& name) {
    std::string key = " " + name + "=\"";
    size_t at = tag.find(key);
    if (at == std::string::npos) return "";
    size_t start = at + key.size(), end = tag.find('"', start);
    return end == std::string::npos ? "" : tag.substr(start, end - start);
}

std::string withAttribute(std::string tag, const std::string& name, const std::string& value) {
    std::string key = " " + name + "=\"";
    size_t at = tag.find(key);
    // 5 is the length of "<text", so a new attribute lands right after the element name; the tag
    // has to start with exactly that.
    if (at == std::string::npos) return tag.insert(5, key + value + "\"");
    size_t start = at + key.size(), end = tag.find('"', start);
    return tag.replace(start, end - start, value);
}

// Writes one code point as one to four UTF-8 bytes: 0xE9 takes the second branch and becomes C3
// A9. Values from 0x110000 up append nothing.
void appendUtf8(std::string& out, unsigned long cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x110000) {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// A fitting result: one entry in lines keeps the plain text form, several become tspans.
struct Fitted {
    double size = 0;
    std::vector<std::string> lines;
};

// A layout of the text as the rasterizer lays it out; the caller unrefs it.
PangoLayout* layoutFor(const std::string& text, const std::string& family, bool bold, double size,
                       double wrapWidth) {
    // The default map is per thread, so generator workers measure side by side.
    PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    PangoLayout* layout = pango_layout_new(context);
    // The layout holds its own reference to the context, so this one can go at once.
    g_object_unref(context);
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, family.c_str());
    pango_font_description_set_weight(desc, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // An absolute size is taken in pixels rather than points, so no screen resolution enters the
    // measurement. Pango counts in units of 1/PANGO_SCALE.
    pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_text(layout, text.c_str(), -1);
    // Without a width Pango doesn't wrap, which is how the one-line measurements are made.
    if (wrapWidth > 0) {
        pango_layout_set_width(layout, static_cast<int>(wrapWidth * PANGO_SCALE));
        // Breaks between words where it can, and inside a word only when that word alone is wider
        // than the box.
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    return layout;
}

std::vector<std::string> splitLines(const std::string& text, const std::string& family, bool bold,
                                    double size, double width) {
    PangoLayout* layout = layoutFor(text, family, bold, size, width);
    std::vector<std::string> lines;
    for (int i = 0; i < pango_layout_get_line_count(layout); ++i) {
        PangoLayoutLine* line = pango_layout_get_line_readonly(layout, i);
        // Pango gives the start and length in bytes of the UTF-8 text, which is what substr counts
        // in, so no letter is cut in half.
        std::string piece = text.substr(line->start_index, line->length);
        while (!piece.empty() && piece.back() == ' ') piece.pop_back();
        lines.push_back(piece);
    }
    g_object_unref(layout);
    return lines;
}

// Tries sizes in steps of 4 percent and takes the first that fits; out is filled only on success.
// The steps allow at most 8 one-line tries, 17 wrapped ones and 10 more on one line before the
// error.
bool fitText(const std::string& text, const std::string& family, bool bold, double size,
             double boxW, double boxH, Fitted& out, std::string& error) {
    // Whether the fonts have a letter doesn't depend on the size, so one measurement at the
    // designed size settles it before the search.
    LabelMeasure first = LabelFitter::measure(text, family, bold, size, 0);
    if (first.unknownGlyphs > 0) {
        error = "no installed font has every letter of \"" + text + "\" (" + family + ")";
        return false;
    }
    // One line at up to a quarter smaller reads best; then lines at their largest; then
    // one line down to the smallest size.
    auto oneLine = [&](double s) {
        LabelMeasure m = LabelFitter::measure(text, family, bold, s, 0);
        // A single line may overhang the box by half its font size in height, since its line
        // spacing is mostly empty space: size 40 needs 48 and passes in a box 30 high, because 30
        // + 20 is 50.
        if (m.width > boxW || s * kLineSpacing > boxH + 0.5 * s) return false;
        out = {s, {text}};
        return true;
    };
    auto wrapped = [&](double s) {
        LabelMeasure m = LabelFitter::measure(text, family, bold, s, boxW);
        // Wrapped lines get no such allowance: two lines at size 40 need a box 96 high. A result
        // of one line is refused here and left to oneLine.
        if (m.lines < 2 || m.width > boxW || m.lines * s * kLineSpacing > boxH) return false;
        out = {s, splitLines(text, family, bold, s, boxW)};
        return true;
    };
    for (double s = size; s >= size * kPreferredShare; s *= 0.96)
        if (oneLine(s)) return true;
    for (double s = size; s >= size * kSmallestShare; s *= 0.96)
        if (wrapped(s)) return true;
    for (double s = size * kPreferredShare; s >= size * kSmallestShare; s *= 0.96)
        if (oneLine(s)) return true;
    error = "\"" + text + "\" does not fit a box of " + std::to_string(int(boxW)) + " x " +
            std::to_string(int(boxH));
    return false;
}

std::string formatNumber(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

// The fitted element: its size, and one centred tspan per line around the original baseline.
std::string rewrite(const std::string& tag, const Fitted& fit, double designedSize) {
    // The tag arrives without its closing bracket, which is added here. The closing text tag is
    // left to fit, which copies it from the source.
    std::string open = withAttribute(tag, "font-size", formatNumber(fit.size)) + ">";
    if (fit.lines.size() == 1) return open + TextWriters::escape(fit.lines[0]);
    // Designed at 40 and fitted at 30 in two lines, the step is 36 and the first dy is 0.36 * -10
    // - 18 = -21.6. The second baseline then lies 14.4 below the original one, and the middle of
    // the pair stays where the single line had it.
    double step = fit.size * kLineSpacing;
    // The block of lines is centred where the designed single line had its middle.
    double firstDy = kMiddleAboveBaseline * (fit.size - designedSize) -
                     step * static_cast<double>(fit.lines.size() - 1) / 2;
    // Each tspan repeats the x of the element; without it a line would go on where the previous
    // one ended.
    std::string x = attribute(tag, "x"), body;
    for (size_t i = 0; i < fit.lines.size(); ++i) {
        body += "<tspan x=\"" + x + "\" dy=\"" + formatNumber(i == 0 ? firstDy : step) + "\">" +
                TextWriters::escape(fit.lines[i]) + "</tspan>";
    }
    return open + body;
}

}  // namespace

// Gives fitText the letters that will be drawn, so that "&amp;" is measured as one character and
// not five. The escape in rewrite turns them back into valid markup.
std::string LabelFitter::decodeEntities(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        size_t semi = text[i] == '&' ? text.find(';', i) : std::string::npos;
        // With no semicolon within 10 bytes the ampersand is taken as a plain character. The
        // longest code point reference, "&#x10FFFF;", has its semicolon 9 bytes on and still
        // passes.
        if (semi == std::string::npos || semi - i > 10) {
            out += text[i];
            continue;
        }
        std::string name = text.substr(i + 1, semi - i - 1);
        if (name == "amp")
            out += '&';
        else if (name == "lt")
            out += '<';
        else if (name == "gt")
            out += '>';
        else if (name == "quot")
            out += '"';
        else if (name == "apos")
            out += '\'';
        else if (name.size() > 1 && name[0] == '#') {
            bool hex = name[1] == 'x' || name[1] == 'X';
            // Decimal and hexadecimal forms meet here: "&#233;" and "&#xE9;" give the same two
            // bytes.
            appendUtf8(out, std::strtoul(name.c_str() + (hex ? 2 : 1), nullptr, hex ? 16 : 10));
        } else {
            // An unknown entity stays as written, ampersand and semicolon included.
            out += text.substr(i, semi - i + 1);
        }
        // Leaves i on the semicolon; the loop's own increment steps past it.
        i = semi;
    }
    return out;
}

LabelMeasure LabelFitter::measure(const std::string& utf8, const std::string& family, bool bold,
                                  double sizePx, double wrapWidth) {
    PangoLayout* layout = layoutFor(utf8, family, bold, sizePx, wrapWidth);
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    LabelMeasure m;
    m.width = logical.width;
    m.height = logical.height;
    m.lines = pango_layout_get_line_count(layout);
    m.unknownGlyphs = pango_layout_get_unknown_glyphs_count(layout);
    g_object_unref(layout);
    return m;
}

// Replaces svg only when every boxed element fits. On the first that doesn't, it returns false
// with the reason in error and svg untouched.
bool LabelFitter::fit(std::string& svg, std::string& error) {
    std::string out;
    size_t pos = 0;
    while (true) {
        size_t open = svg.find("<text ", pos);
        if (open == std::string::npos) break;
        size_t tagEnd = svg.find('>', open), close = svg.find("</text>", open);
        // A broken element ends the scan, and the final append copies it and all that follows
        // unchanged.
        if (tagEnd == std::string::npos || close == std::string::npos || close < tagEnd) break;
        std::string tag = svg.substr(open, tagEnd - open);
        std::string box = attribute(tag, "data-box");
        std::string body = svg.substr(tagEnd + 1, close - tagEnd - 1);
        out.append(svg, pos, open - pos);
        double boxW = 0, boxH = 0;
        // Elements without a usable box, or with markup in their body, are copied as they are.
        // Text already wrapped into tspans is therefore left alone by a second run.
        if (box.empty() || body.find('<') != std::string::npos ||
            std::sscanf(box.c_str(), "%lf %lf", &boxW, &boxH) != 2) {
            out.append(svg, open, close - open);
        } else {
            Fitted fitted;
            std::string family = attribute(tag, "font-family");
            bool bold = attribute(tag, "font-weight") == "bold";
            double size = std::atof(attribute(tag, "font-size").c_str());
            if (!fitText(decodeEntities(body), family, bold, size > 0 ? size : 16, boxW, boxH,
                         fitted, error))
                return false;
            out += rewrite(tag, fitted, size > 0 ? size : 16);
        }
        // Stops before the closing tag, so the next append carries it over along with whatever
        // follows.
        pos = close;
    }
    out.append(svg, pos, std::string::npos);
    svg = out;
    return true;
}
