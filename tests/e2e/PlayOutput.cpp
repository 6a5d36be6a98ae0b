/*
 * Turns the dumps and screenshots of a script run into values a test can check. Node lookups parse
 * a dump and walk its tree, and the static helpers then read fields from the nodes found, such as
 * the box that bounds a picture comparison. Absent or mistyped data becomes an empty result, zero
 * or null instead of an error, so callers have to check for it.
 */
#include "tests/e2e/PlayOutput.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

// Visits a parent before its children, which gives the tree order. Anything that is not an object
// is skipped, so a null document yields no nodes.
void visit(const rapidjson::Value& node, const std::function<void(const rapidjson::Value&)>& fn) {
    if (!node.IsObject()) return;
    fn(node);
    auto children = node.FindMember("children");
    if (children == node.MemberEnd() || !children->value.IsArray()) return;
    for (const rapidjson::Value& child : children->value.GetArray()) visit(child, fn);
}

float number(const rapidjson::Value& object, const char* key) {
    auto it = object.FindMember(key);
    return it != object.MemberEnd() && it->value.IsNumber() ? it->value.GetFloat() : 0.f;
}

std::string text(const rapidjson::Value& object, const char* key) {
    auto it = object.FindMember(key);
    return it != object.MemberEnd() && it->value.IsString() ? it->value.GetString() : "";
}

}  // namespace

std::shared_ptr<rapidjson::Document> PlayOutput::dump(const std::string& file) const {
    auto doc = std::make_shared<rapidjson::Document>();
    std::ifstream in(dir_ + "/" + file);
    std::stringstream body;
    body << in.rdbuf();
    doc->Parse(body.str().c_str());
    // A missing file reads as empty text, which is a parse error too, so both cases end as a null
    // document.
    if (doc->HasParseError()) doc->SetNull();
    // Every call parses the file again and keeps the result, so node pointers from earlier calls
    // stay valid as long as this PlayOutput lives.
    kept_.push_back(doc);
    return doc;
}

std::vector<const rapidjson::Value*> PlayOutput::nodesNamed(const std::string& file,
                                                            const std::string& name) const {
    std::vector<const rapidjson::Value*> found;
    visit(*dump(file), [&](const rapidjson::Value& node) {
        if (text(node, "name") == name) found.push_back(&node);
    });
    return found;
}

std::shared_ptr<ge::Image> PlayOutput::picture(const std::string& file) const {
    auto image = std::make_shared<ge::Image>();
    if (!image->initWithFile(dir_ + "/" + file)) return nullptr;
    return image;
}

DumpBox PlayOutput::boxOf(const rapidjson::Value& node) {
    auto it = node.FindMember("box");
    if (it == node.MemberEnd() || !it->value.IsObject()) return {};
    const rapidjson::Value& box = it->value;
    return {number(box, "x"), number(box, "y"), number(box, "w"), number(box, "h")};
}

std::string PlayOutput::pictureOf(const rapidjson::Value& node) {
    return text(node, "picture");
}

bool PlayOutput::hasChildOfType(const rapidjson::Value& node, const std::string& type) {
    auto children = node.FindMember("children");
    if (children == node.MemberEnd() || !children->value.IsArray()) return false;
    for (const rapidjson::Value& child : children->value.GetArray())
        if (text(child, "type") == type) return true;
    return false;
}

bool PlayOutput::pixelChanged(const ge::Image& a, const ge::Image& b, int x, int y) {
    int w = a.getWidth(), h = a.getHeight();
    int row = h - 1 - y;  // PNG rows run top-down, window points bottom-up
    // Bounds come from a alone, so b must have the same size. In a picture 1024 high, y = 0 is row
    // 1023.
    if (x < 0 || row < 0 || x >= w || row >= h) return false;
    const size_t at = (size_t(row) * w + x) * 4;
    int diff = 0;
    for (int c = 0; c < 3; ++c)
        diff += std::abs(int(a.getData()[at + c]) - int(b.getData()[at + c]));
    // The sum covers red, green and blue without alpha: 8 in each makes 24 and is ignored, while
    // 25 counts as changed.
    return diff > 24;
}

float PlayOutput::changedShare(const ge::Image& a, const ge::Image& b, const DumpBox& box) {
    if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight()) return 0.f;
    int changed = 0, total = 0;
    for (int y = int(box.y); y < int(box.y + box.h); ++y) {
        for (int x = int(box.x); x < int(box.x + box.w); ++x) {
            ++total;
            if (pixelChanged(a, b, x, y)) ++changed;
        }
    }
    // Box pixels outside the picture count in the total but never as changed, so they lower the
    // share.
    return total ? float(changed) / float(total) : 0.f;
}
