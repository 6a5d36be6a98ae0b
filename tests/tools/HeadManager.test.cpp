// The guide hand: one at a time, pointing at the centre of the node's box.
#include "game/shell/HeadManager.h"

#include "tests/tools/ToolStage.h"

using namespace vg;

namespace {

using HeadManagerTest = ToolStage;

// Both nodes are offset and the target is scaled unevenly, so an unscaled size or a forgotten
// parent offset would miss the expected point.
TEST_F(HeadManagerTest, OneHandPointsAtTheCentreOfTheBox) {
    ge::Node* parent = box(scene(), "holder", 0, 100, 200, 0, 0);
    ge::Node* target = box(parent, "target", 0, 50, 60, 80, 40);
    target->setAnchorPoint(ge::Vec2(0.f, 0.f));
    target->setScale(2.f, 0.5f);
    HeadManager::getInstance()->addClickHead(target, HEAD_CENTER, "");
    // The same request twice must still leave a single hand on the effect layer.
    HeadManager::getInstance()->addClickHead(target, HEAD_CENTER, "");
    ge::Node* layer = EffectLayer::getInstance();
    EXPECT_EQ(childrenNamed(layer, "click_head"), 1);
    ge::Node* hand = layer->getChildByName("click_head");
    ASSERT_NE(hand, nullptr);
    // Holder position, then target position, then half the scaled box: 80 * 2 / 2 = 80 across and
    // 40 * 0.5 / 2 = 10 up, which gives (230, 270).
    EXPECT_EQ(hand->getPosition(), ge::Vec2(100 + 50 + 80, 200 + 60 + 10));
    EXPECT_EQ(hand->getAnchorPoint(), ge::Vec2(0.25f, 0.7f));
    EXPECT_EQ(hand->getLocalZOrder(), 101);
    game.step(0.35f);
    EXPECT_EQ(hand->getPictureFile(), "head_click2.png") << "taps every 0.3 s";
}

TEST_F(HeadManagerTest, CentredAnchorPointsAtThePosition) {
    ge::Node* target = box(scene(), "target", 0, 300, 400, 60, 60);
    target->setAnchorPoint(ge::Vec2(0.5f, 0.5f));
    // With a centred anchor the position is already the middle; adding half the box again would
    // give (330, 430).
    EXPECT_EQ(HeadManager::getHeadPoint(target, HEAD_CENTER), ge::Vec2(300, 400));
}

TEST_F(HeadManagerTest, RemovingWithoutAHandDoesNothing) {
    ge::Node* layer = EffectLayer::getInstance();
    const size_t before = layer->getChildrenCount();
    HeadManager::getInstance()->removeClickHead();
    HeadManager::getInstance()->removeMoveHead(1);
    EXPECT_EQ(layer->getChildrenCount(), before);
    // A planted node under the other hand's name: adding a click hand has to clear it, which keeps
    // the two kinds from showing together.
    box(layer, "move_head", 0, 0, 0);
    HeadManager::getInstance()->addClickHead(box(scene(), "t", 0, 0, 0), HEAD_CENTER, "");
    EXPECT_EQ(layer->getChildByName("move_head"), nullptr);
    HeadManager::getInstance()->removeClickHead();
    EXPECT_EQ(layer->getChildByName("click_head"), nullptr);
}

}  // namespace
