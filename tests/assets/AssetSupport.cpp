/*
 * Gives the asset tests their access to files on disk. Two functions choose a root directory, from
 * the environment or else a compiled-in default, and the file check and both readers join their
 * relative names to the resource root. Failures come back as values, an unloaded Picture or false,
 * so the calling test decides how to report them.
 */
#include "AssetSupport.h"

#include <cairo.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace assets {

std::string resDir() {
    const char* dir = std::getenv("VG_RES_DIR");
    return dir ? dir : VG_DEFAULT_RES_DIR;
}

std::string sourceDir() {
    const char* dir = std::getenv("VG_SOURCE_DIR");
    return dir ? dir : VG_DEFAULT_SOURCE_DIR;
}

bool fileExists(const std::string& relPath) {
    struct stat st;
    // An empty file counts as absent, and so does a directory.
    return stat((resDir() + "/" + relPath).c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           st.st_size > 0;
}

namespace {

void scanAlpha(cairo_surface_t* s, Picture& pic) {
    if (cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32) {
        // Without the ARGB32 layout the top byte is not read as alpha; the picture is reported as
        // fully opaque.
        pic.minAlpha = pic.maxAlpha = 255;
        return;
    }
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < pic.height; ++y) {
        // The stride is in bytes, so the offset is added to the byte pointer before the cast to
        // pixels.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < pic.width; ++x) {
            // Cairo keeps alpha in the top 8 bits of a native-endian word, so the shift works on
            // either byte order: 0x80402010 gives 128.
            int alpha = static_cast<int>(row[x] >> 24);
            pic.minAlpha = std::min(pic.minAlpha, alpha);
            pic.maxAlpha = std::max(pic.maxAlpha, alpha);
        }
    }
}

}  // namespace

Picture readPicture(const std::string& relPath) {
    Picture pic;
    std::string path = resDir() + "/" + relPath;
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        pic.loaded = true;
        pic.width = cairo_image_surface_get_width(s);
        pic.height = cairo_image_surface_get_height(s);
        scanAlpha(s, pic);
        pic.fullyTransparent = pic.maxAlpha == 0;
    }
    // A failed load also returns a surface object, so it is released on both paths.
    cairo_surface_destroy(s);
    return pic;
}

bool readLayout(const std::string& relPath, rapidjson::Document& doc) {
    std::ifstream in(resDir() + "/" + relPath);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    doc.Parse(ss.str().c_str());
    // The order matters: HasMember may only be asked of an object.
    return !doc.HasParseError() && doc.IsObject() && doc.HasMember("root");
}

}  // namespace assets
