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

cairo_surface_t* LayoutPreview::picture(const std::string& name) {
    auto it = cache_.find(name);
    if (it != cache_.end()) return it->second;
    cairo_surface_t* found = nullptr;
    for (const char* prefix : {"", "common/", "particle/"}) {
        std::string path = res_ + "/" + prefix + name;
        found = ContactSheet::load(path);
        if (found) break;
    }
    cache_[name] = found;
    return found;
}

void LayoutPreview::drawNode(cairo_t* cr, const void* ptr, double parentOpacity) {
    const Value& node = *static_cast<const Value*>(ptr);
    if (node.HasMember("visible") && node["visible"].IsBool() && !node["visible"].GetBool()) return;
    std::string type = str(node, "type");
    cairo_surface_t* img =
        (type == "sprite" || type == "progress") ? picture(str(node, "file")) : nullptr;
    double w = 0, h = 0, ax = type == "node" ? 0 : 0.5, ay = ax, sx = 1, sy = 1;
    if (img) {
        w = cairo_image_surface_get_width(img);
        h = cairo_image_surface_get_height(img);
    }
    pair(node, "size", w, h);
    pair(node, "anchor", ax, ay);
    pair(node, "scale", sx, sy);
    double opacity = parentOpacity * num(node, "opacity", 255) / 255.0;
    cairo_save(cr);
    cairo_translate(cr, num(node, "x", 0), num(node, "y", 0));
    cairo_rotate(cr, -num(node, "rotation", 0) * M_PI / 180);
    cairo_scale(cr, sx, sy);
    cairo_translate(cr, -ax * w, -ay * h);
    if (img) {
        cairo_save(cr);
        cairo_translate(cr, 0, h);
        cairo_scale(cr, node.HasMember("flipX") && node["flipX"].GetBool() ? -1 : 1, -1);
        if (node.HasMember("flipX") && node["flipX"].GetBool()) cairo_translate(cr, -w, 0);
        double pct = type == "progress" ? num(node, "percent", 100) / 100.0 : 1.0;
        cairo_rectangle(cr, 0, 0, w * pct, h);
        cairo_clip(cr);
        cairo_set_source_surface(cr, img, 0, 0);
        cairo_paint_with_alpha(cr, opacity);
        cairo_restore(cr);
    }
    if (node.HasMember("children")) {
        std::vector<std::pair<int, const Value*>> kids;
        for (const auto& c : node["children"].GetArray())
            kids.push_back({static_cast<int>(num(c, "z", 0)), &c});
        std::stable_sort(kids.begin(), kids.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& k : kids) drawNode(cr, k.second, opacity);
    }
    cairo_restore(cr);
}

void LayoutPreview::drawLayout(cairo_t* cr, const std::string& file, double dx, double dy) {
    std::ifstream in(res_ + "/" + file);
    std::stringstream ss;
    ss << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(ss.str().c_str());
    if (doc.HasParseError() || !doc.HasMember("root")) return;
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    drawNode(cr, &doc["root"], 1.0);
    cairo_restore(cr);
}

bool LayoutPreview::render(const std::string& spec, const std::string& outPng) {
    cairo_surface_t* canvas = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 768, 1024);
    cairo_t* cr = cairo_create(canvas);
    cairo_set_source_rgb(cr, 0.85, 0.85, 0.88);
    cairo_paint(cr);
    cairo_translate(cr, 0, 1024);
    cairo_scale(cr, 1, -1);  // layouts are y-up
    std::stringstream ss(spec);
    std::string tok;
    while (ss >> tok) {
        double dx = 0, dy = 0;
        size_t at = tok.find('@');
        if (at != std::string::npos) {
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
