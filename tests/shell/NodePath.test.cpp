// Finding nodes by the tail of their name path, as scripts and tests name them.
#include <gtest/gtest.h>

#include "engine/Node.h"
#include "engine/NodePath.h"

namespace {

// Adds the node to its parent at once, so the order of calls is the order of siblings, which
// decides between equals in z.
ge::Node* named(ge::Node* parent, const char* name, int tag = -1, int z = 0) {
    ge::Node* node = ge::Node::create();
    node->setName(name);
    node->setTag(tag);
    parent->addChild(node, z);
    return node;
}

struct Tree : ::testing::Test {
    // Members are initialised in the order they are declared, so a parent must stand above its
    // children here.
    ge::Node* root = ge::Node::create();
    ge::Node* tool = named(root, "tool");
    ge::Node* tool1 = named(tool, "tool1", 1);
    ge::Node* sure = named(tool1, "sure");
    ge::Node* tool2 = named(tool, "tool2", 2);
    ge::Node* sure2 = named(tool2, "sure");
    ge::Node* level5 = named(root, "level", 5);
    ge::Node* level6 = named(root, "level", 6);
    // The root has no parent to hold it, so the fixture keeps its own reference for the length of
    // the test.
    void SetUp() override { root->retain(); }
    void TearDown() override { root->release(); }
};

}  // namespace

TEST_F(Tree, PathTailsAndTags) {
    struct Case {
        const char* path;
        ge::Node* want;
    };
    // Where several nodes match, the one drawn on top wins: tool2 was added after tool1, so a bare
    // sure gives sure2. Each step must be a direct child, so tool/sure finds nothing. A tag after
    // # must match exactly, and one that is not a number matches nothing.
    const Case cases[] = {
        {"tool/tool1/sure", sure},
        {"tool1/sure", sure},
        {"tool2/sure", sure2},
        {"sure", sure2},
        {"level#5", level5},
        {"level#6", level6},
        {"level", level6},
        {"tool#-1/tool2", tool2},
        {"level#7", nullptr},
        {"tool/sure", nullptr},
        {"", nullptr},
        {"level#x", nullptr},
        {"tool1#1/sure", sure},
    };
    for (const Case& c : cases) EXPECT_EQ(ge::findNodeByPath(root, c.path), c.want) << c.path;
}

TEST_F(Tree, TopmostVisibleFirst) {
    tool2->setVisible(false);
    EXPECT_EQ(ge::findNodeByPath(root, "sure"), sure) << "a hidden group hides its children";
    tool2->setVisible(true);
    tool2->setLocalZOrder(-1);
    EXPECT_EQ(ge::findNodeByPath(root, "sure"), sure) << "drawn below tool1 now";
    level5->setLocalZOrder(3);
    EXPECT_EQ(ge::findNodeByPath(root, "level"), level5);
    ge::Node* behind = named(root, "back", -1, -2);
    named(behind, "level", 9);
    // Lying behind only lowers a node's rank: no other level has tag 9, so this one is still
    // found.
    EXPECT_EQ(ge::findNodeByPath(root, "level#9"), root->getChildByName("back")->getChildren()[0]);
    EXPECT_EQ(ge::findNodeByPath(nullptr, "level"), nullptr);
}
