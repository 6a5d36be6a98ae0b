/*
 * Draws built layouts with cairo onto a single canvas and saves it as a PNG. A spec is split into
 * layouts with offsets, each layout is parsed, and drawNode and drawChildren call each other down
 * the tree, passing on the accumulated opacity while cairo's saved state carries the transform.
 * Pictures are loaded once per LayoutPreview and shared by all the layouts it renders. What can't
 * be read is left out of the picture instead of stopping it.
 */
#include "LayoutPreview.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "ContactSheet.h"

using rapidjson::Value;

namespace {

double num(const Value& v, const char* key, double def) {
    return v.HasMember(key) && v[key].IsNumber() ? v[key].GetDouble() : def;
}

// One number sets both values, so "scale": 0.5 shrinks both ways; an array of two sets them
// separately. In other cases a and b keep what the caller put in, which serves as the default.
void pair(const Value& v, const char* key, double& a, double& b) {
    if (!v.HasMember(key)) return;
    if (v[key].IsNumber()) {
        a = b = v[key].GetDouble();
    } else if (v[key].IsArray() && v[key].Size() == 2) {
        a = v[key][0].GetDouble();
        b = v[key][1].GetDouble();
    }
}

std::string str(const Value& v, const char* key) {
    return v.HasMember(key) && v[key].IsString() ? v[key].GetString() : "";
}

}  // namespace

LayoutPreview::~LayoutPreview() {
    for (auto& [name, s] : cache_) {
        if (s) cairo_surface_destroy(s);
    }
}

// The cache owns the surface, so callers must not destroy it. A failed search is stored as null
// too, and the disk isn't searched again for that name.
cairo_surface_t* LayoutPreview::picture(const std::string& name) {
    auto it = cache_.find(name);
    if (it != cache_.end()) return it->second;
    cairo_surface_t* found = nullptr;
    // The name is tried as written first, so a file there wins over one of the same name in the
    // two folders.
    for (const char* prefix : {"", "common/", "particle/"}) {
        std::string path = res_ + "/" + prefix + name;
        found = ContactSheet::load(path);
        if (found) break;
    }
    cache_[name] = found;
    return found;
}

namespace {

// Where a node's box lies in its parent: what the engine's node transform uses.
struct Geometry {
    double w = 0, h = 0, ax = 0, ay = 0, sx = 1, sy = 1;
};

Geometry geometryOf(const Value& node, cairo_surface_t* img) {
    Geometry g;
    // A plain node hangs from its lower left corner, the other types from their centre, unless
    // "anchor" says otherwise.
    if (str(node, "type") != "node") g.ax = g.ay = 0.5;
    if (img) {
        g.w = cairo_image_surface_get_width(img);
        g.h = cairo_image_surface_get_height(img);
    }
    // Runs after the picture's own size is set, so an explicit "size" wins.
    pair(node, "size", g.w, g.h);
    pair(node, "anchor", g.ax, g.ay);
    pair(node, "scale", g.sx, g.sy);
    return g;
}

// Pictures are stored top row first while the layout space is y-up.
void drawPicture(cairo_t* cr, const Value& node, cairo_surface_t* img, const Geometry& g,
                 double opacity) {
    bool flip = node.HasMember("flipX") && node["flipX"].IsBool() && node["flipX"].GetBool();
    // A progress bar is cropped, not squeezed: at 40 percent a 200 wide box shows the first 80
    // units of its picture.
    double pct = str(node, "type") == "progress" ? num(node, "percent", 100) / 100.0 : 1.0;
    cairo_save(cr);
    // Moves to the top edge and turns y downward again for the picture. A mirrored picture also
    // starts from the right edge, so that it unfolds back into its own box.
    cairo_translate(cr, flip ? g.w : 0, g.h);
    cairo_scale(cr, flip ? -1 : 1, -1);
    cairo_rectangle(cr, 0, 0, g.w * pct, g.h);
    cairo_clip(cr);
    cairo_set_source_surface(cr, img, 0, 0);
    cairo_paint_with_alpha(cr, opacity);
    cairo_restore(cr);
}

// Only an explicit false hides a node; a missing or non-boolean value leaves it visible.
bool hidden(const Value& node) {
    return node.HasMember("visible") && node["visible"].IsBool() && !node["visible"].GetBool();
}

}  // namespace

// The pointer has to be a rapidjson Value. A hidden node returns before its children, so its whole
// branch disappears. Opacity multiplies on the way down: 128 inside 128 draws at about a quarter.
void LayoutPreview::drawNode(cairo_t* cr, const void* ptr, double parentOpacity) {
    const Value& node = *static_cast<const Value*>(ptr);
    if (hidden(node)) return;
    std::string type = str(node, "type");
    cairo_surface_t* img =
        (type == "sprite" || type == "progress") ? picture(str(node, "file")) : nullptr;
    Geometry g = geometryOf(node, img);
    double opacity = parentOpacity * num(node, "opacity", 255) / 255.0;
    cairo_save(cr);
    // The order matters: position, rotation, scale, then the anchor shift. Being last, the shift
    // is itself scaled and rotated, so the node turns and grows about its anchor. For a 100 x 50
    // sprite it is -50, -25, and children then count from the box's lower left corner.
    cairo_translate(cr, num(node, "x", 0), num(node, "y", 0));
    // Cairo's positive angles run counterclockwise on this y-up canvas; the minus makes a positive
    // rotation turn clockwise.
    cairo_rotate(cr, -num(node, "rotation", 0) * M_PI / 180);
    cairo_scale(cr, g.sx, g.sy);
    cairo_translate(cr, -g.ax * g.w, -g.ay * g.h);
    if (img) drawPicture(cr, node, img, g, opacity);
    drawChildren(cr, ptr, opacity);
    cairo_restore(cr);
}

// Children in local z-order, ties in child order, as the engine draws them.
void LayoutPreview::drawChildren(cairo_t* cr, const void* ptr, double opacity) {
    const Value& node = *static_cast<const Value*>(ptr);
    if (!node.HasMember("children") || !node["children"].IsArray()) return;
    // A negative z puts a child behind its siblings but not behind its parent, whose picture is
    // already drawn. The pointers stay valid because the document isn't changed while drawing.
    std::vector<std::pair<int, const Value*>> kids;
    for (const auto& c : node["children"].GetArray()) {
        kids.push_back({static_cast<int>(num(c, "z", 0)), &c});
    }
    std::stable_sort(kids.begin(), kids.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& k : kids) drawNode(cr, k.second, opacity);
}

void LayoutPreview::drawLayout(cairo_t* cr, const std::string& file, double dx, double dy) {
    std::ifstream in(res_ + "/" + file);
    std::stringstream ss;
    ss << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(ss.str().c_str());
    // A missing file reads as empty text, which is a parse error as well, so that layout simply
    // draws nothing.
    if (doc.HasParseError() || !doc.HasMember("root")) return;
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    drawNode(cr, &doc["root"], 1.0);
    cairo_restore(cr);
}

// Layouts are drawn in the order listed, later ones on top. The result tells only whether the PNG
// was written, not whether each layout could be read.
bool LayoutPreview::render(const std::string& spec, const std::string& outPng) {
    cairo_surface_t* canvas = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 768, 1024);
    cairo_t* cr = cairo_create(canvas);
    cairo_set_source_rgb(cr, 0.85, 0.85, 0.88);
    cairo_paint(cr);
    // Puts the origin in the lower left corner; the flip below makes y = 1024 the top edge.
    cairo_translate(cr, 0, 1024);
    cairo_scale(cr, 1, -1);  // layouts are y-up
    std::stringstream ss(spec);
    std::string tok;
    while (ss >> tok) {
        double dx = 0, dy = 0;
        size_t at = tok.find('@');
        if (at != std::string::npos) {
            // For "menu@0,100" this reads 0 and 100 and draws menu 100 points higher. The name is
            // cut only afterwards, because the offsets are read from the same string.
            std::sscanf(tok.c_str() + at + 1, "%lf,%lf", &dx, &dy);
            tok.resize(at);
        }
        drawLayout(cr, tok, dx, dy);
    }
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(canvas, outPng.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(canvas);
    return ok;
}
