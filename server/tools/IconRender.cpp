// Build-time helper: rasterises one SVG icon into a square PNG.
// Usage: lumo_icon_render in.svg out.png size
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool renderSvg(RsvgHandle* svg, cairo_surface_t* surface, int size) {
    cairo_t* cr = cairo_create(surface);
    // The document is scaled in proportion to fit this square, so a drawing that is not square
    // keeps its shape.
    RsvgRectangle viewport{0.0, 0.0, double(size), double(size)};
    GError* error = nullptr;
    bool ok = rsvg_handle_render_document(svg, cr, &viewport, &error);
    if (error) {
        std::fprintf(stderr, "render failed: %s\n", error->message);
        g_error_free(error);
    }
    cairo_destroy(cr);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s in.svg out.png size\n", argv[0]);
        return 2;
    }
    int size = std::atoi(argv[3]);
    // atoi gives 0 for text that does not start with a number, so "abc" ends here along with zero
    // and negative sizes; 1 to 1024 pass.
    if (size <= 0 || size > 1024) return 2;
    GError* error = nullptr;
    RsvgHandle* svg = rsvg_handle_new_from_file(argv[1], &error);
    if (!svg) {
        std::fprintf(stderr, "cannot read %s: %s\n", argv[1], error ? error->message : "?");
        return 1;
    }
    // On failure cairo returns a surface in an error state, not null, so the destroy call below is
    // valid either way.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    // The && keeps a failed render from writing an output file.
    bool ok = renderSvg(svg, surface, size) &&
              cairo_surface_write_to_png(surface, argv[2]) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    g_object_unref(svg);
    return ok ? 0 : 1;
}
