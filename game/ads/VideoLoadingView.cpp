#include "game/ads/VideoLoadingView.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "game/shell/ScreenFit.h"

namespace vg {

namespace {
const int kBreathTag = 0x4252;
}  // namespace

void VideoLoadingView::fitSpinner(ge::Node* spinner) {
    const ge::Size window = ge::Director::getInstance()->getVisibleSize();
    spinner->setPosition(window.width * 0.5f, window.height * 0.5f);
    const float scale = ScreenFit::getScreenBigScale(680, 1024);
    // A new window gets a breath of its own size, at the point the old one had reached.
    auto* old = dynamic_cast<ge::RepeatForever*>(spinner->getActionByTag(kBreathTag));
    const float breathed = old ? old->getElapsed() : 0.f;
    spinner->stopActionByTag(kBreathTag);
    spinner->setScale(scale);
    // A slow breath on top of the turn, so the wait looks alive even to a glance.
    ge::RepeatForever* breath = ge::RepeatForever::create(ge::Sequence::create(
        {ge::ScaleTo::create(0.5f, scale * 1.15f), ge::ScaleTo::create(0.5f, scale)}));
    breath->setTag(kBreathTag);
    spinner->runAction(breath);
    if (breathed > 0.f) breath->step(breathed);
}

void VideoLoadingView::onRun() {
    addGrayLayer();
    ge::Sprite* spinner = ge::Sprite::create("ministore/video_loading.png");
    if (!spinner) return;
    addChild(spinner);
    spinner->setWindowFit(fitSpinner);
    spinner->runAction(ge::RepeatForever::create(
        ge::Sequence::create({ge::RotateTo::create(1.0f, 180.f), ge::RotateTo::create(1.0f, 360.f),
                              ge::CallFunc::create([spinner] { spinner->setRotation(0.f); })})));
}

bool VideoLoadingView::onTouchBegan(ge::Touch* touch, ge::Event* event) {
    return true;
}

}  // namespace vg
