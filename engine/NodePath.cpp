/*
 * Turns a slash-separated path into steps, then walks the visible tree from the front-most node
 * backwards. Each visited node is tested by comparing the steps, last one first, with the node and
 * its ancestors. A malformed path ends the lookup before the tree is touched.
 */
#include "engine/NodePath.h"

#include <algorithm>
#include <vector>

#include "engine/Node.h"

namespace ge {

namespace {

struct PathStep {
    std::string name;
    bool hasTag = false;
    int tag = 0;
};

// "level#5" gives the name "level" and tag 5. "level#" fails, and so does "level#5x", where stoi
// reads only one of the two characters. stoi throws on text without a number or out of range,
// which also counts as malformed.
bool parseStep(const std::string& text, PathStep& step) {
    size_t hash = text.find('#');
    step.name = text.substr(0, hash);
    if (hash == std::string::npos) return true;
    const std::string tag = text.substr(hash + 1);
    if (tag.empty()) return false;
    size_t used = 0;
    try {
        step.tag = std::stoi(tag, &used);
    } catch (...) {
        return false;
    }
    step.hasTag = true;
    return used == tag.size();
}

bool parsePath(const std::string& path, std::vector<PathStep>& steps) {
    size_t begin = 0;
    // The <= lets a trailing slash produce a last step with an empty name: "a/" becomes "a" and
    // "".
    while (begin <= path.size()) {
        size_t end = path.find('/', begin);
        if (end == std::string::npos) end = path.size();
        PathStep step;
        if (!parseStep(path.substr(begin, end - begin), step)) return false;
        steps.push_back(step);
        begin = end + 1;
    }
    return !steps.empty();
}

bool stepMatches(const PathStep& step, const Node* node) {
    return node->getName() == step.name && (!step.hasTag || node->getTag() == step.tag);
}

/// The node's own name path ends with the steps.
bool pathEndsWith(const Node* node, const std::vector<PathStep>& steps) {
    // Ancestors above the search root count too, so a step may match a node outside the searched
    // subtree.
    for (auto it = steps.rbegin(); it != steps.rend(); ++it, node = node->getParent()) {
        if (!node || !stepMatches(*it, node)) return false;
    }
    return true;
}

/// Children in drawing order (z, then arrival; the sort is stable).
std::vector<Node*> drawOrder(const Node* node) {
    std::vector<Node*> children = node->getChildren();
    std::stable_sort(children.begin(), children.end(), [](const Node* a, const Node* b) {
        return a->getLocalZOrder() < b->getLocalZOrder();
    });
    return children;
}

/// Visits visible nodes topmost first: the reverse of drawing order.
Node* searchTopmostFirst(Node* node, const std::vector<PathStep>& steps) {
    if (!node->isVisible()) return nullptr;
    const std::vector<Node*> children = drawOrder(node);
    // Children with negative z lie behind their parent. The search therefore takes the children
    // from z 0 up, last drawn first, then the node itself, then the negative ones.
    auto firstAbove = std::find_if(children.begin(), children.end(),
                                   [](const Node* c) { return c->getLocalZOrder() >= 0; });
    for (auto it = children.end(); it != firstAbove;) {
        if (Node* found = searchTopmostFirst(*--it, steps)) return found;
    }
    if (pathEndsWith(node, steps)) return node;
    for (auto it = firstAbove; it != children.begin();) {
        if (Node* found = searchTopmostFirst(*--it, steps)) return found;
    }
    return nullptr;
}

}  // namespace

Node* findNodeByPath(Node* root, const std::string& path) {
    std::vector<PathStep> steps;
    if (!root || path.empty() || !parsePath(path, steps)) return nullptr;
    // The search checks visibility only from root downwards, so a hidden ancestor above it has to
    // be ruled out here.
    for (Node* up = root->getParent(); up; up = up->getParent()) {
        if (!up->isVisible()) return nullptr;
    }
    return searchTopmostFirst(root, steps);
}

}  // namespace ge
