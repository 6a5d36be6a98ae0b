#include "game/tools/DropView.h"

#include "engine/Actions.h"
#include "engine/Ease.h"
#include "engine/Image.h"
#include "engine/RenderTexture.h"
#include "engine/RibbonTrail.h"
#include "engine/Texture2D.h"
#include "game/shell/ButtonLayer.h"
#include "game/shell/EffectLayer.h"
#include "game/shell/ScreenFit.h"
#include "game/state/SoundManager.h"

namespace vg {

namespace {

// A sprite showing the same texture as `node` when it is a sprite, else an empty one.
ge::Sprite* spriteLike(ge::Node* node) {
    auto* sprite = dynamic_cast<ge::Sprite*>(node);
    if (sprite && sprite->getTexture()) return ge::Sprite::createWithTexture(sprite->getTexture());
    return ge::Sprite::create();
}

// Leaves out the anchor point and the rotation; the callers set the anchor themselves.
void copyLook(ge::Node* from, ge::Node* to) {
    to->setVisible(from->isVisible());
    to->setOpacity(from->getOpacity());
    to->setScaleX(from->getScaleX());
    to->setScaleY(from->getScaleY());
    to->setPosition(from->getPosition());
}

// Takes a snapshot of the pixels, so later drawing into `picture` does not show in the copy.
// newImage hands over a reference, which is released here once the texture has been built from it.
// If either step fails, an empty sprite takes its place.
ge::Node* copyRenderTexture(ge::RenderTexture* picture) {
    ge::Image* image = picture->newImage();
    ge::Sprite* copy = nullptr;
    if (image) {
        ge::Texture2D* texture = ge::create<ge::Texture2D>();
        if (texture && texture->initWithImage(image)) copy = ge::Sprite::createWithTexture(texture);
        image->release();
    }
    if (!copy) copy = ge::Sprite::create();
    if (!copy) return nullptr;
    if (picture->getSprite()) copy->setAnchorPoint(picture->getSprite()->getAnchorPoint());
    copyLook(picture, copy);
    return copy;
}

}  // namespace

DropView::~DropView() {
    // The copy and the trail are the only nodes this view holds references to; dropNode_ is merely
    // borrowed.
    if (dropingView_) dropingView_->release();
    if (trail_) trail_->release();
}

ge::Node* DropView::getDropNode() {
    return dropNode_;
}
void DropView::setDropNode(ge::Node* node) {
    dropNode_ = node;
}
ge::Sprite* DropView::getDropingView() {
    return dropingView_;
}

void DropView::setDropingView(ge::Sprite* view) {
    if (view == dropingView_) return;
    // The new view is retained before the old one is released, and setting the same view again
    // changes no reference count.
    if (view) view->retain();
    if (dropingView_) dropingView_->release();
    dropingView_ = view;
}

void DropView::onExit() {
    removeTrail();
    BaseView::onExit();
}

void DropView::onDropBegin(ge::Touch* touch, const std::string& imageName, bool showSource,
                           float angle, float scale, bool withTrail) {
    if (!dropNode_ || !touch) return;
    ButtonLayer::getInstance()->onDropStartAction();
    SoundManager::getInstance()->onPlayEffect("drop_music.mp3");
    ge::Sprite* copy = buildDropCopy(imageName);
    if (!copy) return;
    ge::Node* layer = EffectLayer::getInstance();
    layer->addChild(copy, 100);
    // The finger holds the copy at 80% of its width and 20% of its height: of a copy 100 wide, 80
    // lie to the left of the touch and 20 to the right.
    copy->setAnchorPoint(ge::Vec2(0.8f, 0.2f));
    copy->setName("drop_view");
    copy->setPosition(layer->convertToNodeSpace(touch->getLocation()));
    // The builders may already have scaled the copy, so that scale is kept as a factor. With s =
    // 0.5, base = 1 and scale = 1.2 the copy starts at 0.4 and grows to 0.6.
    const float base = copy->getScaleX();
    const float s = ScreenFit::getScreenSmallScale(768, 1024);
    copy->setScale(s * base * 0.8f);
    // What is in the hand keeps its size relative to the window when the window changes.
    copy->setWindowFit([fittedFor = s](ge::Node* self) mutable {
        const float now = ScreenFit::getScreenSmallScale(768, 1024);
        if (fittedFor > 0.f)
            self->setScale(self->getScaleX() * now / fittedFor,
                           self->getScaleY() * now / fittedFor);
        fittedFor = now;
    });
    copy->setRotation(angle + 30.f);
    copy->runAction(ge::Sequence::create(
        {ge::Spawn::create({ge::EaseBackOut::create(ge::ScaleTo::create(0.5f, s * base * scale)),
                            ge::RotateTo::create(0.5f, angle)}),
         // The full size for the window of the moment, should it have changed meanwhile.
         ge::CallFunc::create([copy, base, scale] {
             copy->setScale(ScreenFit::getScreenSmallScale(768, 1024) * base * scale);
         })}));
    // Must come before startTrail, which reads the position of the copy from dropingView_.
    setDropingView(copy);
    dropNode_->setVisible(showSource);
    if (!showSource) showDropNodeShadow(false);
    // A trail left from an earlier drag goes first; startTrail overwrites trail_ without releasing
    // it.
    removeTrail();
    if (withTrail) startTrail();
}

ge::Sprite* DropView::buildDropCopy(const std::string& imageName) {
    if (imageName.empty()) return buildPlainCopy();
    if (imageName == "reader") return buildReaderCopy();
    return ge::Sprite::create(imageName);
}

ge::Sprite* DropView::buildPlainCopy() {
    auto* sprite = dynamic_cast<ge::Sprite*>(dropNode_);
    ge::Sprite* copy = spriteLike(dropNode_);
    if (!copy) return nullptr;
    // Without a texture the copy is an empty sprite with no size of its own, so it borrows the
    // node's size and anchor to keep the children laid out as in the original.
    if (!sprite || !sprite->getTexture()) {
        copy->setContentSize(dropNode_->getContentSize());
        copy->setAnchorPoint(dropNode_->getAnchorPoint());
    }
    copy->setScaleX(dropNode_->getScaleX());
    copy->setScaleY(dropNode_->getScaleY());
    // Copies direct children only; buildReaderCopy goes one level deeper.
    for (ge::Node* child : dropNode_->getChildren()) {
        if (ge::Node* part = addReaderDropView(child)) copy->addChild(part);
    }
    return copy;
}

ge::Sprite* DropView::buildReaderCopy() {
    ge::Sprite* copy = spriteLike(dropNode_);
    if (!copy) return nullptr;
    copy->setContentSize(dropNode_->getContentSize());
    for (ge::Node* child : dropNode_->getChildren()) {
        ge::Node* part = addReaderDropView(child);
        if (!part) continue;
        copy->addChild(part);
        // The snapshot already holds the picture's pixels, so its child nodes are not copied on
        // top of it.
        if (dynamic_cast<ge::RenderTexture*>(child)) continue;
        for (ge::Node* grandChild : child->getChildren()) {
            if (ge::Node* inner = addReaderDropView(grandChild)) part->addChild(inner);
        }
    }
    return copy;
}

// Copies a single node without its children; the callers decide how deep to go. Any node that is
// neither a picture nor a sprite becomes an empty holder with the same anchor and size.
ge::Node* DropView::addReaderDropView(ge::Node* node) {
    if (!node) return nullptr;
    if (auto* picture = dynamic_cast<ge::RenderTexture*>(node)) return copyRenderTexture(picture);
    if (auto* sprite = dynamic_cast<ge::Sprite*>(node)) {
        ge::Sprite* copy = spriteLike(sprite);
        if (!copy) return nullptr;
        copy->setAnchorPoint(sprite->getAnchorPoint());
        copyLook(sprite, copy);
        return copy;
    }
    ge::Node* copy = ge::Node::create();
    copy->setAnchorPoint(node->getAnchorPoint());
    copy->setContentSize(node->getContentSize());
    return copy;
}

// Needs dropingView_ to be set. The trail shares the effect layer with the copy, so onDropMove can
// hand it the copy's position without converting it.
void DropView::startTrail() {
    const float s = ScreenFit::getScreenSmallScale(768, 1024);
    ge::RibbonTrail* trail =
        ge::RibbonTrail::create(1.f, 1.f, 10.f * s, ge::Color3B::WHITE, "streak.png");
    if (!trail) return;
    trail->setPosition(dropingView_->getPosition());
    EffectLayer::getInstance()->addChild(trail);
    trail->retain();
    trail_ = trail;
}

// Called when a drag begins, when it ends and when the view leaves the stage; clearing trail_
// turns a repeated call into a no-op.
void DropView::removeTrail() {
    if (!trail_) return;
    trail_->removeFromParent();
    trail_->release();
    trail_ = nullptr;
}

void DropView::onDropMove(ge::Touch* touch) {
    if (!dropingView_ || !touch) return;
    ge::Node* parent = dropingView_->getParent();
    if (!parent) return;  // the effect layer was cleared under the drag
    dropingView_->setPosition(parent->convertToNodeSpace(touch->getLocation()));
    if (trail_) trail_->setPosition(dropingView_->getPosition());
}

void DropView::onDropEnd(ge::Touch* touch) {
    ButtonLayer::getInstance()->onDropEndAction();
    ge::Sprite* copy = dropingView_;
    if (copy && copy->getParent() && dropNode_ && dropNode_->getParent()) {
        // The node and the copy have different parents, so the way home goes through world
        // coordinates. If either has lost its parent there is nowhere to fly, and the return is
        // finished at once.
        ge::Vec2 world = dropNode_->getParent()->convertToWorldSpace(dropNode_->getPosition());
        ge::Vec2 target = copy->getParent()->convertToNodeSpace(world);
        ge::Node* node = dropNode_;
        // The flight may outlive this view. life_ is destroyed with it, so the weak pointer then
        // yields null and the call-back leaves `this` alone.
        std::weak_ptr<int> alive = life_;
        copy->runAction(ge::Sequence::create(
            {ge::MoveTo::create(0.3f, target), ge::CallFunc::create([this, copy, node, alive] {
                 if (alive.lock()) finishReturn(copy, node);
             })}));
    } else {
        finishReturn(copy, dropNode_);
    }
    removeTrail();
}

// Acts on the copy and node of the drag that ended, even if another drag began since.
void DropView::finishReturn(ge::Sprite* copy, ge::Node* node) {
    if (copy) copy->removeFromParent();
    // Members are cleared only if they still belong to this return. If node B is picked up while
    // A's copy is flying home, A's copy is removed and A is shown, but dropingView_ and dropNode_
    // stay on B.
    if (copy == dropingView_) setDropingView(nullptr);
    if (node) {
        node->setVisible(true);
        if (ge::Node* shadow = getYingZi(node)) shadow->setVisible(true);
    }
    if (node == dropNode_) dropNode_ = nullptr;
}

void DropView::showDropNodeShadow(bool visible) {
    if (ge::Node* shadow = getYingZi(dropNode_)) shadow->setVisible(visible);
}

}  // namespace vg
