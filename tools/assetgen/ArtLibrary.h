#pragma once
// The art sources: SVG fragment templates (assets/art/**/*.svg), the views that frame
// them (views.txt) and the colour palettes (palettes.txt).
#include <map>
#include <string>
#include <vector>

#include "TemplateText.h"

struct ArtFragment {
    Params header;     // the "<!--@ key=value ... -->" first line: how numbers pick looks
    std::string body;  // SVG elements in the fragment's own drawing units
};

struct ArtView {
    double x = 0, y = 0, w = 100, h = 100;  // framed rectangle in drawing units
    int width = 100, height = 100;          // picture size in pixels
};

class ArtLibrary {
  public:
    bool load(const std::string& artDir, std::string& error);
    const ArtFragment* fragment(const std::string& name) const;
    const ArtView* view(const std::string& name) const;
    const std::vector<std::string>* palette(const std::string& name) const;

  private:
    bool loadViews(const std::string& path, std::string& error);
    bool loadPalettes(const std::string& path, std::string& error);
    std::map<std::string, ArtFragment> fragments_;
    std::map<std::string, ArtView> views_;
    std::map<std::string, std::vector<std::string>> palettes_;
};
