/*
 * Plays ready-made animations on a node it is given, and two effects that pair a sound with
 * something shown on the effect layer. The node animations ignore null and change only scale or
 * rotation. The effects clean up differently: the photo flash removes itself, while the particle
 * is left to the effect layer.
 */
#include "game/shell/EffectManager.h"

#include <string>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Ease.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "game/shell/EffectLayer.h"
#include "game/state/SoundManager.h"

namespace vg {

void EffectManager::playBySmallToBig(ge::Node* node) {
    if (!node) return;
    // The current scale is the target, so it is read before the node is zeroed, and the node must
    // already have its final size when this is called.
    float scale = node->getScale();
    node->setScale(0.f);
    node->runAction(ge::EaseBackOut::create(ge::ScaleTo::create(0.5f, scale)));
}

void EffectManager::playShake(ge::Node* node) {
    if (!node) return;
    node->runAction(ge::RepeatForever::create(ge::Sequence::create(
        {ge::RotateTo::create(0.5f, -15.f), ge::RotateTo::create(0.5f, 15.f)})));
}

void EffectManager::playToFlatToInit(ge::Node* node, float sx, float sy) {
    if (!node) return;
    // A press during an earlier press would otherwise have two scale actions pulling at the node.
    // This also ends a running shake or pulse. The rest scale is passed in because an interrupted
    // node may stand at any size.
    node->stopAllActions();
    node->runAction(ge::Sequence::create({ge::ScaleTo::create(0.1f, sx * 1.1f, sy * 0.7f),
                                          ge::ScaleTo::create(0.1f, sx * 0.9f, sy * 1.1f),
                                          ge::ScaleTo::create(0.1f, sx, sy)}));
}

void EffectManager::addDressUpPar(ge::Node* node) {
    std::string file = "sanhua" + std::to_string(ge::Random::current().below(3) + 1) + ".plist";
    EffectLayer::getInstance()->addParticle(file.c_str(), node);
    SoundManager::getInstance()->onPlayEffect("dress.mp3");
}

void EffectManager::addPrintScreen() {
    SoundManager::getInstance()->onPlayEffect("printscreen/xiangji.mp3");
    ge::Sprite* flash = ge::Sprite::create("printscreen/effect.png");
    if (!flash) return;
    ge::Size win = ge::Director::getInstance()->getVisibleSize();
    ge::Size image = flash->getContentSize();
    flash->setPosition(win.width * 0.5f, win.height * 0.5f);
    // An empty picture would divide by zero. A 512 wide picture in a 1024 wide window gets scale
    // 2, each axis on its own.
    if (image.width > 0 && image.height > 0) {
        flash->setScale(win.width / image.width, win.height / image.height);
    }
    flash->setOpacity(100);
    EffectLayer::getInstance()->addChild(flash);
    flash->runAction(
        ge::Sequence::create({ge::FadeTo::create(0.05f, 255), ge::FadeTo::create(0.05f, 100),
                              ge::FadeTo::create(0.05f, 255), ge::FadeTo::create(0.05f, 100),
                              ge::RemoveSelf::create()}));
}

}  // namespace vg
