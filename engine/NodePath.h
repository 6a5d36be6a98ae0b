#pragma once
// Finds nodes by the tail of their name path, as scripts and tests name them:
// "tool/tool1/sure", "level#5" (a name with an optional #TAG per step).
#include <string>

namespace ge {

class Node;

/// The first node under `root` (root included) that is visible together with all its
/// ancestors, in drawing order topmost first, whose path of names ends with `path`.
/// Null when nothing matches or the path is empty.
Node* findNodeByPath(Node* root, const std::string& path);

}  // namespace ge
