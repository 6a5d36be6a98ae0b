/*
 * Reads names, tags, types and children out of parsed layout JSON and finds nodes by path. The
 * small readers replace a missing or wrongly typed field with a default, which lets the path
 * search and the tree walk run over any node object without checks of their own. Results are
 * pointers into the document and last only as long as it does.
 */
#include "LayoutSupport.h"

#include <sstream>

namespace assets {

std::string nodeName(const Node& node) {
    return node.HasMember("name") && node["name"].IsString() ? node["name"].GetString() : "";
}

// An untagged node reads as -1.
int nodeTag(const Node& node) {
    return node.HasMember("tag") && node["tag"].IsInt() ? node["tag"].GetInt() : -1;
}

std::string nodeType(const Node& node) {
    return node.HasMember("type") && node["type"].IsString() ? node["type"].GetString() : "";
}

const Node* children(const Node& node) {
    return node.HasMember("children") && node["children"].IsArray() ? &node["children"] : nullptr;
}

namespace {

bool stepMatches(const Node& child, const std::string& step) {
    if (step == "*") return true;
    size_t hash = step.find('#');
    if (hash == std::string::npos) return nodeName(child) == step;
    std::string name = step.substr(0, hash);
    // The text after '#' must start with a number, since std::stoi throws otherwise. "level#3"
    // needs both name and tag to match, "*#3" only the tag.
    return (name == "*" || nodeName(child) == name) &&
           nodeTag(child) == std::stoi(step.substr(hash + 1));
}

const Node* walk(const Node& from, const std::vector<std::string>& steps, size_t i) {
    if (i == steps.size()) return &from;
    const Node* kids = children(from);
    if (!kids) return nullptr;
    for (const auto& child : kids->GetArray()) {
        if (!stepMatches(child, steps[i])) continue;
        if (const Node* found = walk(child, steps, i + 1)) return found;
    }
    return nullptr;
}

}  // namespace

const Node* findPath(const Node& from, const std::string& path) {
    std::vector<std::string> steps;
    std::stringstream ss(path);
    std::string step;
    while (std::getline(ss, step, '/')) steps.push_back(step);
    // An empty path has no steps and returns the starting node itself.
    return walk(from, steps, 0);
}

void collect(const Node& node, std::vector<const Node*>& out) {
    out.push_back(&node);
    if (const Node* kids = children(node)) {
        for (const auto& child : kids->GetArray()) collect(child, out);
    }
}

}  // namespace assets
