/*
 * Puts an animated hand on the effect layer, aimed at the centre of a target node that may live
 * under quite another parent. The hand is found again by its child name alone, so no pointer to it
 * is kept and removing it twice does no harm.
 */
#include "game/shell/HeadManager.h"

#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "game/shell/EffectLayer.h"
#include "game/shell/ScreenFit.h"

namespace vg {

ge::Vec2 HeadManager::getHeadPoint(ge::Node* node, HEADPOSITION position) {
    const ge::Vec2 p = node->getPosition();
    const ge::Vec2 a = node->getAnchorPoint();
    const ge::Size size = node->getContentSize();
    // The offset from anchor to centre, in scaled size: x 100, anchor 0, width 80 and scale 0.5
    // give 100 + 0.5 * 80 * 0.5 = 120. A centred anchor gives no offset.
    return ge::Vec2(p.x + (0.5f - a.x) * size.width * node->getScaleX(),
                    p.y + (0.5f - a.y) * size.height * node->getScaleY());
}

void HeadManager::addClickHead(ge::Node* node, HEADPOSITION position, const std::string& key) {
    EffectLayer* layer = EffectLayer::getInstance();
    // The old hands go before the null check, so a call with a null node just clears them.
    removeClickHead();
    layer->removeChildByName("move_head", true);
    layer->removeChildByName("guide_head", true);
    if (!node) return;
    ge::Sprite* hand = ge::Sprite::create("head_click1.png");
    if (!hand) return;
    hand->setName("click_head");
    layer->addChild(hand, 101);
    // This spot of the picture, not its centre, lands on the target point, because setPosition
    // places the anchor.
    hand->setAnchorPoint(ge::Vec2(0.25f, 0.7f));
    // The hand follows its node when the window changes.
    hand->setWindowFit([target = ScreenFit::keep(node), position](ge::Node* self) {
        self->setScale(ScreenFit::getScreenSmallScale(768, 1024));
        ge::Vec2 point = getHeadPoint(target.get(), position);
        // From the target's parent space through world space into the hand's parent space.
        if (target->getParent()) point = target->getParent()->convertToWorldSpace(point);
        if (self->getParent()) point = self->getParent()->convertToNodeSpace(point);
        self->setPosition(point);
    });
    hand->runAction(
        ge::Animate::create({"head_click1.png", "head_click2.png"}, 0.3f, 4294967295u, true));
}

void HeadManager::removeClickHead() {
    EffectLayer::getInstance()->removeChildByName("click_head", true);
}

void HeadManager::removeMoveHead(int style) {
    if (style != 1) return;
    EffectLayer::getInstance()->removeChildByName("move_head", true);
}

}  // namespace vg
