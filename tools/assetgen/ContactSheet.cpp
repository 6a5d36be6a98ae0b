/*
 * Lays pictures out in a grid of labelled cells and writes the grid as numbered PNG pages. `write`
 * splits the list into pages and `drawCell` paints a cell: checkerboard, scaled picture, label.
 * `load` picks the decoder by file extension and turns cairo's error surfaces into null, so
 * callers have one failure to test. The caller owns the surface it returns and must destroy it.
 */
#include "ContactSheet.h"

#include <cairo.h>
#include <jpeglib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace {

// Sizes are in pixels. A full page is 6 rows of 8 cells, each row being a cell plus its label
// strip, 186 high.
constexpr int kCols = 8, kCell = 170, kLabel = 16, kPerPage = 48;

cairo_surface_t* loadJpeg(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return nullptr;
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, f);
    jpeg_read_header(&cinfo, TRUE);
    // The output format must be chosen after the header is read and before decompression starts;
    // the loop below relies on three bytes per pixel.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    int w = cinfo.output_width, h = cinfo.output_height;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    std::vector<unsigned char> row(w * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        // Taken before the read, because reading a scanline advances this counter.
        int y = cinfo.output_scanline;
        JSAMPROW rp = row.data();
        jpeg_read_scanlines(&cinfo, &rp, 1);
        for (int x = 0; x < w; ++x) {
            unsigned char* px = data + y * stride + x * 4;
            // Cairo keeps a pixel as a native 32-bit word, which on little-endian machines puts
            // blue first, so red and blue swap places.
            px[0] = row[x * 3 + 2];
            px[1] = row[x * 3 + 1];
            px[2] = row[x * 3];
            px[3] = 255;
        }
    }
    // Cairo has to be told that the pixels were changed behind its back.
    cairo_surface_mark_dirty(s);
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(f);
    return s;
}

void checker(cairo_t* cr, double x, double y, double size) {
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 10; ++j) {
            bool dark = (i + j) % 2;
            cairo_set_source_rgb(cr, dark ? 0.82 : 0.95, dark ? 0.82 : 0.95, dark ? 0.86 : 0.97);
            cairo_rectangle(cr, x + i * size / 10, y + j * size / 10, size / 10, size / 10);
            cairo_fill(cr);
        }
    }
}

void drawCell(cairo_t* cr, const std::string& path, const std::string& label, int x, int y) {
    checker(cr, x + 4, y + 4, kCell - 8);
    cairo_surface_t* img = ContactSheet::load(path);
    // An unreadable picture leaves a bare checkerboard above its label, so the gap shows on the
    // sheet.
    if (img) {
        double w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
        // Fits the picture into the 162-pixel square, enlarging small ones too: 324 by 162 gets
        // scale 0.5 and is centred vertically.
        double s = std::min((kCell - 8) / w, (kCell - 8) / h);
        // The saved state keeps this shift and scale from affecting the label.
        cairo_save(cr);
        cairo_translate(cr, x + 4 + (kCell - 8 - w * s) / 2, y + 4 + (kCell - 8 - h * s) / 2);
        cairo_scale(cr, s, s);
        cairo_set_source_surface(cr, img, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    if (img) cairo_surface_destroy(img);
    cairo_set_source_rgb(cr, 0.2, 0.1, 0.2);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 10);
    cairo_move_to(cr, x + 4, y + kCell + 11);
    cairo_show_text(cr, label.c_str());
}

}  // namespace

cairo_surface_t* ContactSheet::load(const std::string& path) {
    // The match is exact and in lower case; other names are read as PNG.
    bool jpeg = path.size() > 4 && path.substr(path.size() - 4) == ".jpg";
    cairo_surface_t* img =
        jpeg ? loadJpeg(path) : cairo_image_surface_create_from_png(path.c_str());
    // The PNG loader reports failure through the surface's status, not by returning null.
    if (img && cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(img);
        img = nullptr;
    }
    return img;
}

bool ContactSheet::write(const std::string& resDir, const std::vector<std::string>& files,
                         const std::string& outBase) {
    bool ok = true;
    for (size_t first = 0, page = 1; first < files.size(); first += kPerPage, ++page) {
        size_t count = std::min<size_t>(kPerPage, files.size() - first);
        // Rounds up, so 10 pictures take 2 rows and a last page is only as tall as it needs.
        int rows = static_cast<int>((count + kCols - 1) / kCols);
        cairo_surface_t* sheet =
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, kCols * kCell, rows * (kCell + kLabel));
        cairo_t* cr = cairo_create(sheet);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        for (size_t i = 0; i < count; ++i) {
            const std::string& f = files[first + i];
            std::string label = std::filesystem::path(f).filename().string();
            drawCell(cr, resDir + "/" + f, label, static_cast<int>(i % kCols) * kCell,
                     static_cast<int>(i / kCols) * (kCell + kLabel));
        }
        cairo_destroy(cr);
        std::string out = outBase + "_" + std::to_string(page) + ".png";
        // The write stands first in the condition, so later pages are still written after one has
        // failed.
        ok = cairo_surface_write_to_png(sheet, out.c_str()) == CAIRO_STATUS_SUCCESS && ok;
        cairo_surface_destroy(sheet);
    }
    return ok;
}
