#pragma once
// Turns layout node definitions into engine nodes. Private to LayoutReader.
#include "engine/LayoutDef.h"

namespace ge {

class Node;

class LayoutBuilder {
  public:
    /// The node tree for `def` (autoreleased); never null.
    static Node* build(const LayoutNodeDef& def);

  private:
    static Node* makeTyped(const LayoutNodeDef& def);
    static Node* makeSprite(const LayoutNodeDef& def);
    static Node* makeText(const LayoutNodeDef& def);
    static Node* makeProgress(const LayoutNodeDef& def);
    static Node* makeScroll(const LayoutNodeDef& def);
    static void applyCommon(Node* node, const LayoutNodeDef& def);
    static void addChildren(Node* node, const LayoutNodeDef& def);
};

}  // namespace ge
