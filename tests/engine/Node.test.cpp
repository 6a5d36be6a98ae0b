/*
 * Exercises the scene graph through the EngineTest fixture: child order, lookup, coordinate
 * conversion, bounding boxes, enter and exit calls, cleanup, cascading and pausing. Some tests
 * build loose nodes, while those that depend on running state attach them to the fixture's scene,
 * and the timed ones step it with frames(). The expected positions follow from a step of 1/60 s.
 * HookNode keeps one log shared by its instances, which a test has to clear before use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Actions.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

using namespace ge;
using ge_test::EngineTest;

namespace {

// The tolerance is needed because the sine and cosine of 90 degrees are rounded in float, so
// results land close to the whole numbers, not always on them.
void expectNear(const Vec2& actual, const Vec2& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

/// Records enter/exit calls with the node's name.
class HookNode : public Node {
  public:
    GE_CREATE(HookNode)
    static std::vector<std::string> log;
    // The name is logged before the base call, so that a parent appears ahead of its children; the
    // expected list in the test below depends on this order.
    void onEnter() override {
        log.push_back("enter " + getName());
        Node::onEnter();
    }
    void onExit() override {
        log.push_back("exit " + getName());
        Node::onExit();
    }
};
std::vector<std::string> HookNode::log;

}  // namespace

TEST_F(EngineTest, ChildrenKeepOrderOfArrivalWithinEqualZ) {
    Node* parent = Node::create();
    const int zs[] = {0, -1, 2, 0, -1, 2, 0};
    // Each name is the index of arrival. Sorted by z, with arrival order kept among equals, z = -1
    // gives 1 4, z = 0 gives 0 3 6 and z = 2 gives 2 5.
    for (int i = 0; i < 7; ++i) parent->addChild(Node::create(), zs[i], std::to_string(i));
    std::string order;
    for (Node* child : parent->getChildren()) order += child->getName();
    EXPECT_EQ(order, "1403625");

    parent->getChildByName("0")->setLocalZOrder(2);  // moves behind the other z=2 arrivals
    order.clear();
    for (Node* child : parent->getChildren()) order += child->getName();
    EXPECT_EQ(order, "1436250");
}

TEST_F(EngineTest, LookupByNameTagAndDescendant) {
    Node* root = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    root->addChild(a, 0, "a");
    a->addChild(b, 0, "deep");
    b->setTag(7);
    EXPECT_EQ(root->getChildByName("a"), a);
    // The lookup by name covers direct children, so "deep", a grandchild of root, is left to
    // findDescendant().
    EXPECT_EQ(root->getChildByName("deep"), nullptr);
    EXPECT_EQ(root->findDescendant("deep"), b);
    EXPECT_EQ(a->getChildByTag(7), b);
    EXPECT_EQ(root->getChildByTag(7), nullptr);
}

TEST_F(EngineTest, WorldAndNodeSpaceUnderScaleAndRotation) {
    Node* outer = Node::create();
    outer->setPosition(100.f, 50.f);
    outer->setScale(2.f);
    outer->setRotation(90.f);  // clockwise: local +x points down in the world
    Node* inner = Node::create();
    inner->setContentSize(Size(10.f, 20.f));
    inner->setAnchorPoint(Vec2(0.5f, 0.5f));
    inner->setPosition(10.f, 0.f);
    outer->addChild(inner);
    scene->addChild(outer);

    // Local (10, 0) is scaled to a length of 20 and turned to point down: (100, 50 - 20) = (100,
    // 30). Local +y turns to the right, so (0, 10) lands at (120, 50).
    expectNear(outer->convertToWorldSpace(Vec2(10.f, 0.f)), Vec2(100.f, 30.f));
    expectNear(outer->convertToWorldSpace(Vec2(0.f, 10.f)), Vec2(120.f, 50.f));
    expectNear(inner->convertToWorldSpaceAR(Vec2()), Vec2(100.f, 30.f));
    // Plain node space starts at the lower-left corner, so the anchor of the 10 x 20 node is at
    // (5, 10); the AR variants measure from the anchor and give (0, 0).
    expectNear(inner->convertToNodeSpace(Vec2(100.f, 30.f)), Vec2(5.f, 10.f));
    expectNear(inner->convertToNodeSpaceAR(Vec2(100.f, 30.f)), Vec2());
    Vec2 world(137.f, -12.f);
    expectNear(inner->convertToWorldSpace(inner->convertToNodeSpace(world)), world);
}

TEST_F(EngineTest, BoundingBoxIncludesAnchorScaleAndRotation) {
    struct Case {
        Vec2 anchor;
        float sx, sy, rotation;
        Rect expected;
    };
    // The node is 40 x 20 at (50, 60). In the third case it becomes 80 x 10 around its centre, so
    // the box starts at (50 - 40, 60 - 5) = (10, 55). In the fifth, a quarter turn clockwise about
    // the corner sends the long side down and the short side right, giving x from 50 to 70 and y
    // from 20 to 60.
    const Case cases[] = {
        {{0.f, 0.f}, 1.f, 1.f, 0.f, Rect(50.f, 60.f, 40.f, 20.f)},
        {{0.5f, 0.5f}, 1.f, 1.f, 0.f, Rect(30.f, 50.f, 40.f, 20.f)},
        {{0.5f, 0.5f}, 2.f, 0.5f, 0.f, Rect(10.f, 55.f, 80.f, 10.f)},
        {{0.5f, 0.5f}, 1.f, 1.f, 90.f, Rect(40.f, 40.f, 20.f, 40.f)},
        {{0.f, 0.f}, 1.f, 1.f, 90.f, Rect(50.f, 20.f, 20.f, 40.f)},
        {{0.5f, 0.5f}, -1.f, 1.f, 0.f, Rect(30.f, 50.f, 40.f, 20.f)},
    };
    for (const Case& c : cases) {
        Node* node = Node::create();
        node->setContentSize(Size(40.f, 20.f));
        node->setAnchorPoint(c.anchor);
        node->setPosition(50.f, 60.f);
        node->setScale(c.sx, c.sy);
        node->setRotation(c.rotation);
        Rect box = node->getBoundingBox();
        SCOPED_TRACE(testing::Message() << "rotation " << c.rotation << " scale " << c.sx);
        EXPECT_NEAR(box.getMinX(), c.expected.getMinX(), 1e-3f);
        EXPECT_NEAR(box.getMinY(), c.expected.getMinY(), 1e-3f);
        EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3f);
        EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3f);
    }
}

TEST_F(EngineTest, EnterAndExitRunWhenSubtreeJoinsOrLeavesRunningScene) {
    HookNode::log.clear();
    HookNode* a = HookNode::create();
    a->setName("a");
    HookNode* b = HookNode::create();
    b->setName("b");
    a->addChild(b);
    EXPECT_TRUE(HookNode::log.empty());  // not on stage yet
    scene->addChild(a);
    EXPECT_TRUE(a->isRunning() && b->isRunning());
    // Holds the node across the removal, when the parent gives up its reference; once the scene
    // has it again, release() balances this.
    a->retain();
    a->removeFromParentAndCleanup(false);
    EXPECT_FALSE(b->isRunning());
    scene->addChild(a);
    a->release();
    std::vector<std::string> expected = {"enter a", "enter b", "exit a",
                                         "exit b",  "enter a", "enter b"};
    EXPECT_EQ(HookNode::log, expected);
    EXPECT_EQ(a->getScene(), scene);
}

TEST_F(EngineTest, RemovingWithCleanupStopsActionsAndSchedules) {
    Node* keep = Node::create();
    Node* drop = Node::create();
    scene->addChild(keep);
    scene->addChild(drop);
    for (Node* node : {keep, drop}) {
        node->runAction(MoveBy::create(1.f, Vec2(60.f, 0.f)));
        node->schedule([](float) {}, 0.1f, "tick");
    }
    keep->retain();
    drop->retain();
    keep->removeFromParentAndCleanup(false);
    drop->removeFromParentAndCleanup(true);
    EXPECT_EQ(keep->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(keep->isScheduled("tick"));
    EXPECT_EQ(drop->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(drop->isScheduled("tick"));
    // The kept node's action is paused off stage and continues once back.
    frames(30);
    EXPECT_FLOAT_EQ(keep->getPositionX(), 0.f);
    scene->addChild(keep);
    frames(30);
    // The 30 frames off stage don't count, so half of the one-second move has passed: 60 * 0.5 =
    // 30.
    EXPECT_NEAR(keep->getPositionX(), 30.f, 1e-3f);
    keep->release();
    drop->release();
}

TEST_F(EngineTest, OpacityCascadesByDefaultColourOnlyWhenEnabled) {
    Node* parent = Node::create();
    Sprite* child = Sprite::create();
    parent->addChild(child);
    scene->addChild(parent);
    parent->setOpacity(128);
    parent->setColor(Color3B(255, 0, 0));
    child->setOpacity(128);
    // The parent's opacity scales the child's: 128 * 128 / 255 is about 64.25, which ends up as
    // 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE);
    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 0));
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

TEST_F(EngineTest, PausedNodeHoldsItsActionsAndSchedules) {
    Node* node = Node::create();
    scene->addChild(node);
    int ticks = 0;
    // With an interval of 0 the callback runs each frame, so the ten frames after resume() give
    // ten ticks.
    node->schedule([&](float) { ++ticks; }, 0.f, "tick");
    node->runAction(MoveBy::create(1.f, Vec2(60.f, 0.f)));
    node->pause();
    frames(10);
    EXPECT_EQ(ticks, 0);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0.f);
    node->resume();
    frames(10);
    EXPECT_EQ(ticks, 10);
    EXPECT_NEAR(node->getPositionX(), 10.f, 1e-3f);
}
