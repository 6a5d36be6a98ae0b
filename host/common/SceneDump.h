#pragma once
// The running scene as JSON: for every node its name, tag, type, visibility, opacity,
// world position, world bounding box, picture file and children.
#include <string>

namespace ge {
class Node;
}

std::string dumpSceneJson(ge::Node* root);
