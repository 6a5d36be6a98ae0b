/*
 * Plays one sound and hands one particle effect to the shared EffectLayer, centred on the window's
 * bottom edge, keeping no node of its own.
 */
#include "game/dressup/StepEndView.h"

#include "engine/Director.h"
#include "game/shell/EffectLayer.h"
#include "game/state/SoundManager.h"

namespace vg {

void StepEndView::onRun() {
    SoundManager::getInstance()->onPlayEffect("stepend/aixinfeichu.mp3");
    float width = ge::Director::getInstance()->getVisibleSize().width;
    EffectLayer::getInstance()->addParticle("stepend/particle_maoaixin.plist",
                                            ge::Vec2(width * 0.5f, 0.f));
}

}  // namespace vg
