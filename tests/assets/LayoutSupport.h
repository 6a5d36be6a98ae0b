#pragma once
// Looking nodes up in a parsed layout by the paths the screens use.
#include <rapidjson/document.h>

#include <string>
#include <vector>

namespace assets {

using Node = rapidjson::Value;

std::string nodeName(const Node& node);
int nodeTag(const Node& node);
std::string nodeType(const Node& node);
const Node* children(const Node& node);  // the "children" array or null

// "a/b/c": child "a" of `from`, then its child "b", ...; a step may carry a tag, "level#3".
// A step "*" matches any child ("*#3": any child tagged 3). Returns the first match (depth-first
// over the choices).
const Node* findPath(const Node& from, const std::string& path);
// Every node of the tree, root included, depth first.
void collect(const Node& node, std::vector<const Node*>& out);

}  // namespace assets
