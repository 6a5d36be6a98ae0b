// ToolView's canned click feedback.
#include "engine/Actions.h"
#include "game/tools/ToolView.h"

namespace vg {

namespace {

// One swing lasts a second. RotateTo aims at fixed angles, so repeating it does not add up to a
// drift.
ge::ActionInterval* swing(float degrees) {
    return ge::Sequence::create(
        {ge::RotateTo::create(0.5f, -degrees), ge::RotateTo::create(0.5f, degrees)});
}

}  // namespace

void ToolView::onToolClickJump() {
    ge::Node* node = getClickNode();
    if (!node) return;
    // Jumps to its own position, so the tool lands where it stood. The shadow is away for the same
    // 0.5 s.
    node->runAction(ge::JumpTo::create(0.5f, node->getPosition(), 50.f, 1));
    if (ge::Node* shadow = getYingZi(node)) {
        shadow->setVisible(false);
        shadow->runAction(ge::Sequence::create({ge::DelayTime::create(0.5f), ge::Show::create()}));
    }
}

void ToolView::onToolClickMove() {
    ge::Node* node = getClickNode();
    if (!node) return;
    // The lift starts from the present place and is not undone here; onInitTool brings the tool
    // back.
    node->runAction(ge::MoveTo::create(0.2f, node->getPosition() + ge::Vec2(0.f, 30.f)));
    if (ge::Node* shadow = getYingZi(node)) shadow->setVisible(false);
}

void ToolView::onToolClickGray() {
    ge::Node* node = getClickNode();
    if (!node) return;
    node->setColor(ge::Color3B::GRAY);
    if (ge::Node* shadow = getYingZi(node)) shadow->setVisible(false);
}

void ToolView::onToolClickShake() {
    ge::Node* node = getClickNode();
    if (!node) return;
    node->runAction(ge::RepeatForever::create(swing(15.f)));
}

void ToolView::onToolClickDropMove() {
    // Works on the drop node, because the click node is cleared once a drag has begun.
    ge::Node* node = getDropNode();
    if (!node) return;
    node->runAction(ge::RepeatForever::create(swing(20.f)));
    node->runAction(ge::MoveTo::create(0.2f, node->getPosition() + ge::Vec2(0.f, 30.f)));
    if (ge::Node* shadow = getYingZi(node)) shadow->setVisible(false);
}

void ToolView::onToolClickDropMoveEnd() {
    ge::Node* node = getDropNode();
    if (!node) {
        onInitTool();
        return;
    }
    // The endless swing has to stop before the home rotation is set, or it would turn the tool
    // again.
    node->stopAllActions();
    if (const TOOLPOSITION* home = findToolPosition(node)) {
        node->setPosition(home->position);
        node->setRotation(home->rotation);
    }
    // A tool hidden in the meantime must not get its shadow back without it.
    if (!node->isVisible()) return;
    if (ge::Node* shadow = getYingZi(node)) shadow->setVisible(true);
}

void ToolView::onForeverJumpTool(const std::string& name, bool reset) {
    // The reset runs before the hop reads the child's position, so the hop starts from home.
    // Without it the present place becomes the landing point.
    if (reset) onInitTool();
    ge::Node* tool = getToolNode();
    if (!tool) return;
    for (ge::Node* group : tool->getChildren()) {
        for (ge::Node* child : group->getChildren()) {
            if (child->getName() != name) continue;
            child->stopAllActions();
            child->runAction(
                ge::RepeatForever::create(ge::JumpTo::create(0.5f, child->getPosition(), 50.f, 1)));
            if (ge::Node* shadow = getYingZi(child)) shadow->setOpacity(0);
            // Only the first child of that name hops, whichever group it is in.
            return;
        }
    }
}

}  // namespace vg
