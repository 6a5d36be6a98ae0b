/*
 * Keeps one layer per run for particles and twinkling stars, and lets it take touches only while
 * it has a child named drop_view. Both ways of adding a particle end in the one that takes a
 * position, the node version first converting to world space. The stars come from a holder node
 * whose repeating action keeps calling spawnStar, and each star removes itself when its action
 * ends.
 */
#include "game/shell/EffectLayer.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/RunState.h"
#include "engine/Sprite.h"
#include "game/shell/ScreenFit.h"

namespace vg {

EffectLayer* EffectLayer::getInstance() {
    // The run holds the layer, so it outlives screen switches and goes with the run.
    auto make = [] {
        EffectLayer* layer = EffectLayer::create();
        layer->retain();
        return layer;
    };
    // The release callback gives back the reference taken by retain() above; the two must stay
    // paired.
    return ge::RunState::current().get<EffectLayer>(make,
                                                    [](EffectLayer* layer) { layer->release(); });
}

void EffectLayer::onEnter() {
    ge::Layer::onEnter();
    // Only a dragged copy makes this layer take touches: the drag owns the finger then.
    touch_.listenAt(
        -1000, [this](ge::Touch*, ge::Event*) { return getChildByName("drop_view") != nullptr; });
}

void EffectLayer::onExit() {
    touch_.stop();
    ge::Layer::onExit();
}

ge::Node* EffectLayer::addParticle(const char* file, const ge::Vec2& position) {
    ge::ParticleSystem* particle = file ? ge::ParticleSystem::create(file) : nullptr;
    if (!particle) return nullptr;
    // A world position is used here as the layer's own coordinate, so the two agree only while the
    // layer stands unmoved and unscaled at the origin.
    particle->setPosition(position);
    particle->setWindowFit(
        [](ge::Node* self) { self->setScale(ScreenFit::getScreenSmallScale(768, 1024)); });
    addChild(particle);
    return particle;
}

ge::Node* EffectLayer::addParticle(const char* file, ge::Node* node) {
    if (!node) return nullptr;
    ge::Node* parent = node->getParent();
    // getPosition() is relative to the parent, so it is the parent that converts; without one the
    // position is taken as it is.
    ge::Vec2 world =
        parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
    return addParticle(file, world);
}

void EffectLayer::addScreenStar() {
    ge::Node* holder = ge::Node::create();
    addChild(holder);
    // The action and the stars both hang on the holder, so removing that one node ends the whole
    // shower.
    holder->runAction(ge::RepeatForever::create(
        ge::Sequence::create({ge::CallFunc::create([this, holder] { spawnStar(holder); }),
                              ge::DelayTime::create(0.1f)})));
}

void EffectLayer::spawnStar(ge::Node* holder) {
    ge::Sprite* star = ge::Sprite::create("xingxing.png");
    if (!star) return;
    ge::Size win = ge::Director::getInstance()->getVisibleSize();
    int w = static_cast<int>(win.width), h = static_cast<int>(win.height);
    star->setScale(0.f);
    ge::Random& random = ge::Random::current();
    float x = static_cast<float>(random.below(w));
    float y = static_cast<float>(random.below(h));
    star->setPosition(x, y);
    holder->addChild(star);
    float size = random.below(10) / 10.f * ScreenFit::getScreenBigScale(768, 1024);
    // 0.3 + 0.5 + 0.3 s makes 1.1 s, so with a new star every 0.1 s about eleven are alive at
    // once.
    star->runAction(
        ge::Sequence::create({ge::ScaleTo::create(0.3f, size), ge::RotateTo::create(0.5f, 20.f),
                              ge::FadeTo::create(0.3f, 0), ge::RemoveSelf::create()}));
}

}  // namespace vg
