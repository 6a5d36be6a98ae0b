#pragma once
// Draws every picture of one resource folder side by side on a checkerboard (so that
// transparency shows) with its file name, for looking the art over quickly.
#include <string>
#include <vector>

class ContactSheet {
public:
    // Writes `outBase` + "_<page>.png" pages of at most 48 pictures each.
    static bool write(const std::string& resDir, const std::vector<std::string>& files,
                      const std::string& outBase);
};
