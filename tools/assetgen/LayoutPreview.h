#pragma once
// Renders built layouts into PNG previews, so that their geometry can be looked over without
// running the game: each layout alone, and whole screens stacked from several layouts
// (assets/previews.txt: "<name>: <layout>[@dx,dy] ...").
#include <map>
#include <string>

#include <cairo.h>

class LayoutPreview {
  public:
    explicit LayoutPreview(std::string resDir) : res_(std::move(resDir)) {}
    ~LayoutPreview();
    // Draws the listed layouts (offsets in design points) on one 768 x 1024 canvas.
    bool render(const std::string& spec, const std::string& outPng);

  private:
    void drawLayout(cairo_t* cr, const std::string& file, double dx, double dy);
    void drawNode(cairo_t* cr, const void* node, double parentOpacity);
    void drawChildren(cairo_t* cr, const void* node, double opacity);
    cairo_surface_t* picture(const std::string& name);
    std::string res_;
    std::map<std::string, cairo_surface_t*> cache_;
};
