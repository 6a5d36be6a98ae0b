#pragma once
// Draws an SVG document with librsvg and writes it as PNG (with alpha) or JPEG.
#include <string>

#include "ArtRecipe.h"

class Rasterizer {
  public:
    // The file type follows the extension of `path` (".jpg" gives a JPEG on white).
    static bool render(const SvgJob& job, const std::string& path, std::string& error);

  private:
    static bool writeJpeg(unsigned char* argb, int w, int h, int stride, const std::string& path);
};
