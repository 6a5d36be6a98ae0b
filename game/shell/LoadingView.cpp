/*
 * Covers the window with a picture that fades in and takes the touches from onEnter to onExit,
 * until onClear dissolves it.
 */
#include "game/shell/LoadingView.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "game/shell/ScreenFit.h"

namespace vg {

void LoadingView::onEnter() {
    ge::NodeGrid::onEnter();
    touch_.listen(this, [](ge::Touch*, ge::Event*) { return true; });
    // Entering again keeps the picture already there instead of stacking a second one.
    if (getChildByName("loading")) return;
    ge::Sprite* picture = ge::Sprite::create("loader/loading.png");
    if (!picture) return;
    picture->setName("loading");
    picture->setWindowFit(ScreenFit::coverWindow);
    picture->setOpacity(0);
    addChild(picture);
    picture->runAction(ge::FadeTo::create(0.5f, 255));
}

void LoadingView::onExit() {
    touch_.stop();
    ge::NodeGrid::onExit();
}

void LoadingView::onClear() {
    runAction(ge::TiledFadeOut::create(1.5f, 8, 8));
    // Runs beside the dissolve and not after it, so both times must stay equal for the removal to
    // fall at its end.
    runAction(ge::Sequence::create({ge::DelayTime::create(1.5f), ge::RemoveSelf::create()}));
}

}  // namespace vg
