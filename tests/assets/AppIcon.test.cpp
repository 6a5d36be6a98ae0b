// The web app's icon drawings as librsvg renders them for the page (host/web/page): the
// maskable one fills its square, and its design keeps to the circle every launcher's mask
// leaves whole.
#include <cairo.h>
#include <gtest/gtest.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "AssetSupport.h"

namespace {

// A square picture stored row by row from the top left, with alpha in the highest byte of each
// pixel. The size stays 0 when loading failed, and at() does not check its range, so callers
// assert the size first.
struct Pixels {
    int size = 0;
    std::vector<uint32_t> argb;  // premultiplied, as cairo keeps them
    uint32_t at(int x, int y) const { return argb[size_t(y) * size_t(size) + size_t(x)]; }
};

// Draws the file into a size by size image and copies the pixels out. A file that cannot be loaded
// fails the test and gives an empty result; a failed drawing is reported too, but the pixels are
// still copied.
Pixels render(const std::string& drawing, int size) {
    Pixels out;
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(drawing.c_str(), &error);
    if (!handle) {
        ADD_FAILURE() << drawing << ": " << (error ? error->message : "cannot load");
        if (error) g_error_free(error);
        return out;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, double(size), double(size)};
    bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
    EXPECT_TRUE(drawn) << drawing << ": " << (error ? error->message : "");
    if (error) g_error_free(error);
    // Cairo requires a flush before the surface's memory is read directly.
    cairo_surface_flush(surface);
    out.size = size;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // A row may take more than size * 4 bytes, so rows are found by the stride and any padding is
    // left behind.
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            out.argb.push_back(*reinterpret_cast<const uint32_t*>(data + y * stride + x * 4));
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    return out;
}

// Compares all four channels and lets each differ by up to 2, so 0x80 matches 0x82 but not 0x83.
bool near(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > 2) return false;
    return true;
}

std::string page(const char* file) {
    return assets::sourceDir() + "/host/web/page/" + file;
}

}  // namespace

TEST(AppIcon, TheMaskableIconFillsItsSquareWithTheDesignInsideTheSafeCircle) {
    const int size = 192;
    Pixels icon = render(page("icon-maskable.svg"), size);
    ASSERT_EQ(icon.size, size);
    // The corner lies about 135 pixels from the centre, far outside the safe circle, so it can
    // stand for the plain background.
    const uint32_t background = icon.at(0, 0);
    EXPECT_EQ(background >> 24, 0xffu) << "the corner is not opaque";
    // For 192 pixels the centre is at 96 and the safe radius is 0.4 * 192 = 76.8.
    const double centre = size / 2.0, safe = 0.4 * size;
    int designInside = 0, outsideMismatches = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The added 0.5 measures from the middle of the pixel, which keeps the circle
            // symmetric about the centre.
            double r = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
            bool plain = near(icon.at(x, y), background);
            if (r > safe && !plain) ++outsideMismatches;
            if (r <= safe && !plain) ++designInside;
        }
    }
    EXPECT_EQ(outsideMismatches, 0) << "pixels of the design outside the safe circle";
    // The face alone covers far more than a tenth of the circle.
    EXPECT_GT(designInside, int(0.1 * M_PI * safe * safe));
}

TEST(AppIcon, ThePlainIconIsTheSameDesignWithRoundCorners) {
    const int size = 192;
    Pixels icon = render(page("icon.svg"), size);
    ASSERT_EQ(icon.size, size);
    EXPECT_EQ(icon.at(0, 0) >> 24, 0u) << "a round corner is see-through";
    // Its middle shows the same face as the maskable one's (which draws this file).
    Pixels maskable = render(page("icon-maskable.svg"), size);
    ASSERT_EQ(maskable.size, size);
    // Compares the middle with a point near the top edge. Without this, two drawings of one flat
    // colour would pass the next check.
    EXPECT_FALSE(near(icon.at(size / 2, size / 2), icon.at(size / 2, size / 10)));
    EXPECT_TRUE(near(icon.at(size / 2, size / 2), maskable.at(size / 2, size / 2)));
}
