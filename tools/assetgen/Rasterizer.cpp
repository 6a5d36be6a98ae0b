/*
 * Turns SVG text into a picture file: marked words are fitted first, librsvg draws the document
 * into a cairo image, and the file extension picks the writer. Failures come back as false with a
 * message that starts with the path. The JPEG writer reads the image's own pixel memory, so the
 * surface must outlive that call.
 */
#include "Rasterizer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <jpeglib.h>
#include <cstdio>
#include <vector>

#include "LabelFitter.h"

bool Rasterizer::render(const SvgJob& job, const std::string& path, std::string& error) {
    std::string svg = job.svg;
    // Words are fitted here, on the worker, so that an unchanged tree never loads a font.
    if (svg.find("data-box=") != std::string::npos && !LabelFitter::fit(svg, error)) {
        error = path + ": " + error;
        return false;
    }
    GError* gerr = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &gerr);
    if (!handle) {
        error = path + ": " + (gerr ? gerr->message : "bad svg");
        if (gerr) g_error_free(gerr);
        return false;
    }
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, job.width, job.height);
    cairo_t* cr = cairo_create(surface);
    // The viewport makes librsvg scale the document to fit the job's size, whatever size the SVG
    // itself states.
    RsvgRectangle viewport{0, 0, static_cast<double>(job.width), static_cast<double>(job.height)};
    bool ok = rsvg_handle_render_document(handle, cr, &viewport, &gerr);
    if (!ok) error = path + ": " + (gerr ? gerr->message : "render failed");
    if (gerr) g_error_free(gerr);
    cairo_destroy(cr);
    // Cairo asks for a flush before its pixel memory is read directly, as the JPEG branch does.
    cairo_surface_flush(surface);
    if (ok) {
        // The length test keeps size() - 4 from wrapping around on a short path. The match is
        // case-sensitive: any ending other than ".jpg" gives a PNG.
        bool jpeg = path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
        ok = jpeg ? writeJpeg(cairo_image_surface_get_data(surface), job.width, job.height,
                              cairo_image_surface_get_stride(surface), path)
                  : cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
        if (!ok) error = path + ": cannot write";
    }
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    return ok;
}

bool Rasterizer::writeJpeg(unsigned char* argb, int w, int h, int stride, const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = w;
    cinfo.image_height = h;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so it is set before this call; the quality comes
    // after, or the defaults would replace it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(w * 3);
    // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
    while (cinfo.next_scanline < cinfo.image_height) {
        const unsigned char* src = argb + cinfo.next_scanline * stride;
        for (int x = 0; x < w; ++x) {
            // Premultiplied BGRA in memory; flatten over white.
            unsigned a = src[x * 4 + 3];
            // 2 - c turns BGR into RGB. A premultiplied channel is at most a, so the sum stays
            // within 255: half-transparent red (a 128, red 128, green 0) gives red 255 and green
            // 127.
            for (int c = 0; c < 3; ++c) row[x * 3 + c] = src[x * 4 + 2 - c] + (255 - a);
        }
        JSAMPROW rp = row.data();
        jpeg_write_scanlines(&cinfo, &rp, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::fclose(f);
    return true;
}
