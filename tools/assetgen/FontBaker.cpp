/*
 * Draws a fixed character set onto one page and describes it in the text font format. `bake`
 * selects the face, measures it, has `packGlyphs` draw the glyphs and collect their "char" lines,
 * then writes the page and the description. Both outputs share one set of metrics, so the
 * rectangles in the text match the pixels.
 */
#include "FontBaker.h"

#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

const char* kCharset = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz %+-x:/!?.,'";
constexpr int kPageW = 512, kPageH = 512;

// Pixels: the margin round a glyph, the height of a row on the page, and the baseline's distance
// from the row's top.
struct Metrics {
    int pad, lineHeight, base;
};

void drawGlyph(cairo_t* cr, const char* text, double x, double y, double outline) {
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // A stroke is centred on the outline, so half of its width falls inside and is covered by the
    // white fill. Doubling it leaves the asked width visible outside.
    cairo_set_line_width(cr, outline * 2);
    cairo_set_source_rgb(cr, 0.55, 0.25, 0.45);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

// The face and size must already be set on `cr`. The margin grows with the size: 40 gives 40 / 10
// + 2 = 6.
Metrics metricsFor(cairo_t* cr, int size) {
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    int pad = size / 10 + 2;
    return {pad, static_cast<int>(fe.height) + pad * 2, static_cast<int>(fe.ascent) + pad};
}

// Draws every glyph of the charset into rows of the page; answers the "char" lines.
std::string packGlyphs(cairo_t* cr, const Metrics& m, int& count) {
    std::ostringstream chars;
    int x = 0, y = 0;
    count = 0;
    for (const char* p = kCharset; *p; ++p) {
        char s[2] = {*p, 0};
        cairo_text_extents_t te;
        cairo_text_extents(cr, s, &te);
        // The cell is the advance plus a margin on both sides: advance 28 with margin 6 is 40
        // wide. The negative xoffset below takes the left margin back when text is set.
        int advance = static_cast<int>(te.x_advance), w = advance + m.pad * 2;
        if (x + w > kPageW) {
            x = 0;
            y += m.lineHeight;
        }
        // When no further row fits, the remaining characters are left out, and `count` still
        // equals the number of lines produced.
        if (y + m.lineHeight > kPageH) break;
        // A space has nothing to draw but needs its line for the advance. The outline takes 0.6 of
        // the margin, so it stays within the cell.
        if (*p != ' ') drawGlyph(cr, s, x + m.pad, y + m.base, m.pad * 0.6);
        chars << "char id=" << static_cast<int>(*p) << " x=" << x << " y=" << y << " width=" << w
              << " height=" << m.lineHeight << " xoffset=" << -m.pad
              << " yoffset=0 xadvance=" << advance << " page=0 chnl=15\n";
        // The gap between cells matches the horizontal spacing named in the description.
        x += w + 2;
        ++count;
    }
    return chars.str();
}

bool writeDescription(const std::string& path, const std::string& page, int size, const Metrics& m,
                      int count, const std::string& chars) {
    // The line height given here is one margin less than a page row, so lines of text sit closer
    // than the rows do.
    std::ofstream out(path);
    out << "info face=\"DejaVu Sans Bold\" size=" << size
        << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0"
           " spacing=2,2\n"
        << "common lineHeight=" << m.lineHeight - m.pad << " base=" << m.base
        << " scaleW=" << kPageW << " scaleH=" << kPageH << " pages=1 packed=0\n"
        << "page id=0 file=\"" << page << "\"\n"
        << "chars count=" << count << "\n"
        << chars;
    return static_cast<bool>(out);
}

}  // namespace

bool FontBaker::bake(const std::string& fntPath, const std::string& pageName, int size,
                     std::string& error) {
    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kPageW, kPageH);
    cairo_t* cr = cairo_create(page);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    Metrics m = metricsFor(cr, size);
    int count = 0;
    std::string chars = packGlyphs(cr, m, count);
    cairo_destroy(cr);
    std::string pagePath = (std::filesystem::path(fntPath).parent_path() / pageName).string();
    bool ok = cairo_surface_write_to_png(page, pagePath.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(page);
    // The call comes before `&& ok`, so the description is written even if the page failed.
    ok = writeDescription(fntPath, pageName, size, m, count, chars) && ok;
    if (!ok) error = fntPath + ": cannot write the font";
    return ok;
}
