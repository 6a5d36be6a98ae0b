#pragma once
// Helpers shared by the asset checks: where the built tree is, reading pictures and layouts.
#include <rapidjson/document.h>

#include <string>

namespace assets {

// VG_RES_DIR (set by CTest) or the default build location.
std::string resDir();
// VG_SOURCE_DIR (set by CTest): the checkout, for the manifest.
std::string sourceDir();
bool fileExists(const std::string& relPath);

struct Picture {
    int width = 0, height = 0;
    bool loaded = false;
    bool fullyTransparent = false;
    int minAlpha = 255, maxAlpha = 0;  // over every pixel, 0..255
};
// Reads a PNG of the resource tree (size and the range of its pixels' alpha).
Picture readPicture(const std::string& relPath);

// Parses a layout of the resource tree; answers false when it is not valid JSON.
bool readLayout(const std::string& relPath, rapidjson::Document& doc);

}  // namespace assets
