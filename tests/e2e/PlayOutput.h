#pragma once
// Reads what a script run left in its out folder: scene dumps (JSON) and screenshots (PNG).
#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "engine/Image.h"

/// A node's world box from a dump, in window points (y up).
struct DumpBox {
    float x = 0, y = 0, w = 0, h = 0;
};

class PlayOutput {
  public:
    explicit PlayOutput(std::string dir) : dir_(std::move(dir)) {}
    const std::string& dir() const { return dir_; }

    /// The dump `file`; an empty document (not an object) when missing or unreadable.
    std::shared_ptr<rapidjson::Document> dump(const std::string& file) const;
    /// Every node named `name` in the dump, in tree order.
    std::vector<const rapidjson::Value*> nodesNamed(const std::string& file,
                                                    const std::string& name) const;
    /// The screenshot `file`; null when missing.
    std::shared_ptr<ge::Image> picture(const std::string& file) const;

    static DumpBox boxOf(const rapidjson::Value& node);
    static std::string pictureOf(const rapidjson::Value& node);
    /// True when `node` has a child of type `type` (e.g. "rendertexture").
    static bool hasChildOfType(const rapidjson::Value& node, const std::string& type);
    /// Share of the pixels inside `box` that differ clearly between two frames of equal size.
    static float changedShare(const ge::Image& a, const ge::Image& b, const DumpBox& box);
    /// Whether the pixel at window point (x, y) differs clearly between two frames.
    static bool pixelChanged(const ge::Image& a, const ge::Image& b, int x, int y);

  private:
    std::string dir_;
    // Keeps the documents alive while the returned node pointers are in use.
    mutable std::vector<std::shared_ptr<rapidjson::Document>> kept_;
};
