/*
 * Turns a tree of layout definitions into a tree of nodes, depth first. For each definition
 * makeTyped() creates the node with its type's own settings, applyCommon() then puts the shared
 * properties on top, and addChildren() calls build() again for the children. The order matters:
 * the type's default anchor must be in place before an anchor from the file replaces it. Where a
 * picture or font cannot be loaded, a plainer node takes its place.
 */
#include "engine/LayoutBuilder.h"

#include "engine/Label.h"
#include "engine/ProgressBar.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"

namespace ge {

namespace {

bool endsWith(const std::string& s, const char* tail) {
    std::string t(tail);
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// Any other name, "left" included, gives FromLeft.
ProgressBar::Direction barDirection(const std::string& name) {
    if (name == "right") return ProgressBar::Direction::FromRight;
    if (name == "bottom") return ProgressBar::Direction::FromBottom;
    return ProgressBar::Direction::FromLeft;
}

}  // namespace

Node* LayoutBuilder::build(const LayoutNodeDef& def) {
    Node* node = makeTyped(def);
    applyCommon(node, def);
    addChildren(node, def);
    return node;
}

Node* LayoutBuilder::makeTyped(const LayoutNodeDef& def) {
    switch (def.type) {
        case LayoutNodeType::Sprite:
            return makeSprite(def);
        case LayoutNodeType::Text:
            return makeText(def);
        case LayoutNodeType::Progress:
            return makeProgress(def);
        case LayoutNodeType::Scroll:
            return makeScroll(def);
        // Leaves the switch for the plain node below, which also catches a value outside the enum.
        case LayoutNodeType::Node:
            break;
    }
    return Node::create();
}

Node* LayoutBuilder::makeSprite(const LayoutNodeDef& def) {
    // A missing picture leaves an empty sprite in place so the tree keeps its shape.
    Sprite* sprite = def.file.empty() ? nullptr : Sprite::create(def.file);
    // Reached both when no picture is named and when loading one failed.
    if (!sprite) sprite = Sprite::create();
    sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
    sprite->setFlippedX(def.flipX);
    sprite->setFlippedY(def.flipY);
    return sprite;
}

// A font name ending in ".fnt" selects a bitmap font; anything else, an empty name included, goes
// to TrueType.
Node* LayoutBuilder::makeText(const LayoutNodeDef& def) {
    Label* label = endsWith(def.font, ".fnt")
                       ? Label::createWithBMFont(def.font, def.text)
                       : Label::createWithTTF(def.text, def.font, def.fontSize);
    // Second try with the default font, so a bad font name does not lose the text.
    if (!label) label = Label::createWithTTF(def.text, "", def.fontSize);
    if (label) return label;
    // Even the default font failed. An empty node, anchored at its middle like a label, holds the
    // place and still carries the name, tag and children.
    Node* stand_in = Node::create();
    stand_in->setAnchorPoint(Vec2(0.5f, 0.5f));
    return stand_in;
}

Node* LayoutBuilder::makeProgress(const LayoutNodeDef& def) {
    ProgressBar* bar = ProgressBar::create(def.file);
    bar->setPercent(def.percent);
    bar->setDirection(barDirection(def.direction));
    return bar;
}

Node* LayoutBuilder::makeScroll(const LayoutNodeDef& def) {
    ScrollView* view = ScrollView::create(def.size);
    view->setDirection(def.vertical ? ScrollView::Direction::Vertical
                                    : ScrollView::Direction::Horizontal);
    // Must come before the offset below, since the lowest offset depends on how far the content
    // exceeds the view. Without an inner size the content is as large as the view.
    view->setInnerSize(def.hasInnerSize ? def.innerSize : def.size);
    // Shows the top of vertical content first.
    view->setContentOffset(def.vertical ? view->minContainerOffset() : Vec2());
    return view;
}

void LayoutBuilder::applyCommon(Node* node, const LayoutNodeDef& def) {
    node->setName(def.name);
    node->setTag(def.tag);
    node->setPosition(def.position);
    // Without an anchor in the file, the one set by the node's type stays.
    if (def.hasAnchor) node->setAnchorPoint(def.anchor);
    // Labels size themselves to their text; scroll views took the size as their view.
    bool sizedByType = def.type == LayoutNodeType::Scroll || def.type == LayoutNodeType::Text;
    // Sprites and progress bars do take a size from the file, in place of their own.
    if (def.hasSize && !sizedByType) node->setContentSize(def.size);
    node->setScale(def.scale.x, def.scale.y);
    node->setRotation(def.rotation);
    node->setVisible(def.visible);
    node->setOpacity(def.opacity);
    node->setColor(def.color);
    node->setCascadeOpacityEnabled(def.cascadeOpacity);
    node->setCascadeColorEnabled(def.cascadeColor);
}

// Children of a scroll view go into its container, not into the view itself, so that they belong
// to the scrolled content.
void LayoutBuilder::addChildren(Node* node, const LayoutNodeDef& def) {
    auto* scroll = dynamic_cast<ScrollView*>(node);
    Node* parent = scroll ? scroll->getContainer() : node;
    // Siblings are added in file order with their own z. The recursion goes as deep as the
    // definitions do, which LayoutParser limits to kMaxLayoutDepth.
    for (const LayoutNodeDef& child : def.children) parent->addChild(build(child), child.z);
}

}  // namespace ge
