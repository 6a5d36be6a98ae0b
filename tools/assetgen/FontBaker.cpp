#include "FontBaker.h"

#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

const char* kCharset = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz %+-x:/!?.,'";

void drawGlyph(cairo_t* cr, const char* text, double x, double y, double outline) {
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, outline * 2);
    cairo_set_source_rgb(cr, 0.55, 0.25, 0.45);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

}  // namespace

bool FontBaker::bake(const std::string& fntPath, const std::string& pageName, int size,
                     std::string& error) {
    const int pageW = 512, pageH = 512, pad = size / 10 + 2;
    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pageW, pageH);
    cairo_t* cr = cairo_create(page);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    const int lineH = static_cast<int>(fe.height) + pad * 2;
    const int base = static_cast<int>(fe.ascent) + pad;
    std::ostringstream chars;
    int count = 0, x = 0, y = 0;
    for (const char* p = kCharset; *p; ++p) {
        char s[2] = {*p, 0};
        cairo_text_extents_t te;
        cairo_text_extents(cr, s, &te);
        int w = static_cast<int>(te.x_advance) + pad * 2;
        if (x + w > pageW) {
            x = 0;
            y += lineH;
        }
        if (y + lineH > pageH) break;
        if (*p != ' ') drawGlyph(cr, s, x + pad, y + base, pad * 0.6);
        chars << "char id=" << static_cast<int>(*p) << " x=" << x << " y=" << y << " width=" << w
              << " height=" << lineH << " xoffset=" << -pad
              << " yoffset=0 xadvance=" << static_cast<int>(te.x_advance) << " page=0 chnl=15\n";
        x += w + 2;
        ++count;
    }
    cairo_destroy(cr);
    std::string pagePath = (std::filesystem::path(fntPath).parent_path() / pageName).string();
    bool ok = cairo_surface_write_to_png(page, pagePath.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(page);
    std::ofstream out(fntPath);
    out << "info face=\"DejaVu Sans Bold\" size=" << size
        << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0"
           " spacing=2,2\n"
        << "common lineHeight=" << lineH - pad << " base=" << base << " scaleW=" << pageW
        << " scaleH=" << pageH << " pages=1 packed=0\n"
        << "page id=0 file=\"" << pageName << "\"\n"
        << "chars count=" << count << "\n"
        << chars.str();
    if (!ok || !out) error = fntPath + ": cannot write the font";
    return ok && static_cast<bool>(out);
}
