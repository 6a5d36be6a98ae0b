#pragma once
// Draws every picture of one resource folder side by side on a checkerboard (so that
// transparency shows) with its file name, for looking the art over quickly.
#include <string>
#include <vector>

struct _cairo_surface;

class ContactSheet {
  public:
    // Writes `outBase` + "_<page>.png" pages of at most 48 pictures each.
    static bool write(const std::string& resDir, const std::vector<std::string>& files,
                      const std::string& outBase);
    // Loads a PNG or JPEG into a cairo surface (null when it cannot be read).
    static _cairo_surface* load(const std::string& path);
};
