/*
 * Turns a layout source into one self-contained JSON text. After parsing, the Expander walks the
 * tree from the root, merging each included part into its node before checking that node, and
 * gathers the node names on the way. The timeline is checked last, because its tracks may name
 * nodes that come from parts. The first failure ends the work with a message, and the output is
 * written only when all checks pass.
 */
#include "LayoutCompiler.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <fstream>
#include <sstream>

using rapidjson::Value;

namespace {

const std::set<std::string> kTypes = {"node", "sprite", "text", "progress", "scroll"};
// The properties a timeline track may animate; another name fails the layout.
const std::set<std::string> kProps = {"position", "scale",   "rotation", "opacity",
                                      "visible",  "picture", "color"};

bool readJson(const std::string& path, rapidjson::Document& doc, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    // Parse copies the strings into the document, so the temporary text may go afterwards.
    doc.Parse(ss.str().c_str());
    if (doc.HasParseError()) {
        error = path + ": JSON error at offset " + std::to_string(doc.GetErrorOffset());
        return false;
    }
    return true;
}

// One walk over one layout. The references have to outlive it, and alloc has to be the allocator
// of the document being expanded, since merged nodes stay in that tree. The fields are filled by
// position in compile, so their order matters.
struct Expander {
    const std::string& dir;
    const std::set<std::string>& known;
    rapidjson::Document::AllocatorType& alloc;
    std::set<std::string> names;
    std::string error;

    // The root is depth 0 and depth 20 is the last one accepted. The limit also ends a part that
    // includes itself through its children, which would otherwise recurse without end.
    bool expand(Value& node, int depth) {
        if (!node.IsObject() || depth > 20) return fail("node is not an object");
        // Has to come before the checks below, as type, name, file and children may all come from
        // the part.
        if (node.HasMember("include") && !include(node)) return false;
        if (!node.HasMember("type") || !kTypes.count(node["type"].GetString())) {
            return fail("node without a known type");
        }
        if (node.HasMember("name")) names.insert(node["name"].GetString());
        if (node.HasMember("file") && !known.count(node["file"].GetString())) {
            return fail(std::string("picture not in the resource tree: ") +
                        node["file"].GetString());
        }
        if (!node.HasMember("children")) return true;
        for (auto& child : node["children"].GetArray()) {
            if (!expand(child, depth + 1)) return false;
        }
        return true;
    }

    // The included part gives the node; the fields written beside "include" win.
    bool include(Value& node) {
        rapidjson::Document part;
        std::string path = dir + "/parts/" + node["include"].GetString() + ".json";
        if (!readJson(path, part, error)) return false;
        // A deep copy into the layout's allocator: part and its memory are gone when this method
        // returns.
        Value merged(part, alloc);
        for (auto& m : node.GetObject()) {
            std::string key = m.name.GetString();
            if (key == "include") continue;
            // AddMember doesn't replace an existing key, so the part's value is removed first. A
            // part with "x": 10 included by a node with "x": 50 gives 50; a "children" list beside
            // the include replaces the part's whole list.
            if (merged.HasMember(key.c_str())) merged.RemoveMember(key.c_str());
            merged.AddMember(Value(key.c_str(), alloc), Value(m.value, alloc), alloc);
        }
        // Assignment moves in RapidJSON, so the old node is dropped and merged is left null.
        node = merged;
        return true;
    }

    bool fail(const std::string& what) {
        error = what;
        return false;
    }
};

// A timeline without tracks passes. Otherwise each track needs a node name found in the expanded
// tree and a property from kProps.
bool checkTimeline(const Value& tl, const std::set<std::string>& names, std::string& error) {
    if (!tl.HasMember("tracks")) return true;
    for (const auto& t : tl["tracks"].GetArray()) {
        std::string node = t["node"].GetString(), prop = t["property"].GetString();
        if (!names.count(node) || !kProps.count(prop)) {
            error = "timeline track on " + node + "/" + prop + " does not fit the tree";
            return false;
        }
    }
    return true;
}

}  // namespace

bool LayoutCompiler::compile(const std::string& sourceName, std::string& out,
                             std::string& error) const {
    rapidjson::Document doc;
    if (!readJson(dir_ + "/" + sourceName + ".json", doc, error)) return false;
    if (!doc.IsObject() || !doc.HasMember("root")) {
        error = sourceName + ": no root";
        return false;
    }
    Expander ex{dir_, known_, doc.GetAllocator(), {}, {}};
    if (!ex.expand(doc["root"], 0)) {
        error = sourceName + ": " + ex.error;
        return false;
    }
    if (doc.HasMember("timeline") && !checkTimeline(doc["timeline"], ex.names, error)) {
        error = sourceName + ": " + error;
        return false;
    }
    rapidjson::StringBuffer buf;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buf);
    writer.SetIndent(' ', 1);
    // Keeps short arrays such as positions on one line instead of one number per line.
    writer.SetFormatOptions(rapidjson::kFormatSingleLineArray);
    doc.Accept(writer);
    out = std::string(buf.GetString()) + "\n";
    return true;
}
