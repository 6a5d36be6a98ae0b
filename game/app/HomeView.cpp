/*
 * Runs the title screen: it loads the two layouts, adds the corner views, and starts the intro and
 * the endless idle motions after short delays. A tap on the "start" node closes the screen to
 * further touches, plays the effects and then changes to SCENE_JUQING. The touch handlers work
 * together through the click node and the close flag.
 */
#include "game/app/HomeView.h"

#include "engine/Actions.h"
#include "game/ads/RateUsView.h"
#include "game/ads/YinSiZhengCeShuPingView.h"
#include "game/service/LumoAppHomeView.h"
#include "game/shell/EffectLayer.h"
#include "game/shell/EffectManager.h"
#include "game/shell/LanguagePaoPaoView.h"
#include "game/shell/ReaderManager.h"
#include "game/shell/ScreenManager.h"
#include "game/state/SoundManager.h"

namespace vg {

namespace {

// Passes a null parent through as null, so callers check one result for both a missing layout and
// a missing child.
ge::Node* childOf(ge::Node* parent, const char* name) {
    return parent ? parent->getChildByName(name) : nullptr;
}

}  // namespace

void HomeView::onRun() {
    addBgLayout("kaichang_bj.csb");
    addUILayout("kaichang.csb");
    addCornerViews();
    // The intro starts after 1 second and the idle motions after 2. The second delay counts from
    // the start of the intro, not from its end, because the callback returns at once.
    runAction(ge::Sequence::create(
        {ge::DelayTime::create(1.f), ge::CallFunc::create([this] {
             ge::TimelineAction* intro = ReaderManager::getActionFromStudio("kaichang.csb", false);
             if (intro && getUINode()) getUINode()->runAction(intro);
         }),
         ge::DelayTime::create(1.f), ge::CallFunc::create([this] { addAnimate(); })}));
}

void HomeView::addCornerViews() {
    // In this order, so the later ones lie on top.
    ge::Node* corners[] = {LumoAppHomeView::create(), RateUsView::create(),
                           YinSiZhengCeShuPingView::create(), LanguagePaoPaoView::create()};
    for (ge::Node* corner : corners) {
        if (corner) addChild(corner);
    }
}

void HomeView::addAnimate() {
    if (ge::Node* start = childOf(getUINode(), "start")) {
        // The scales are absolute, so the pulse between 0.9 and 1.1 cannot drift however often it
        // repeats.
        start->runAction(ge::RepeatForever::create(ge::Sequence::create(
            {ge::ScaleTo::create(0.5f, 0.9f), ge::ScaleTo::create(0.5f, 1.1f)})));
    }
    if (ge::Node* title = childOf(getUINode(), "title")) {
        // After a 5 second rest the title swings at a steady speed: 20 degrees in 0.1 s, 40
        // degrees back in 0.2 s, then 20 degrees to upright in 0.1 s.
        title->runAction(ge::RepeatForever::create(ge::Sequence::create(
            {ge::DelayTime::create(5.f), ge::RotateTo::create(0.1f, -20.f),
             ge::RotateTo::create(0.2f, 20.f), ge::RotateTo::create(0.1f, 0.f)})));
    }
}

bool HomeView::onTouchBegan(ge::Touch* touch, ge::Event* event) {
    setClickNode(nullptr);
    // Once start was tapped the flag stays set, so a second tap cannot ask for the screen change
    // again.
    if (getIsClose()) return false;
    ge::Node* start = childOf(getUINode(), "start");
    if (!getIsClickNode(start, touch->getLocation())) return false;
    setClickNode(start);
    return true;
}

void HomeView::onTouchEnded(ge::Touch* touch, ge::Event* event) {
    // The release point is not tested: a finger that began on the button starts the game even if
    // it slid off.
    if (!getClickNode() || getClickNode()->getName() != "start") return;
    setIsClose(true);
    onStart();
}

void HomeView::onStart() {
    ge::Node* start = childOf(getUINode(), "start");
    SoundManager::getInstance()->onPlayEffect("click_btn.mp3");
    // With no button to animate, the change happens at once instead of after the delay.
    if (!start) return ScreenManager::getInstance()->changeScene(SCENE_JUQING, true);
    EffectLayer::getInstance()->addParticle("home_start.plist", start);
    EffectManager::playToFlatToInit(start, 1, 1);
    // The 1.25 second wait leaves time for the particles and the button's bounce to be seen.
    start->runAction(ge::Sequence::create({ge::DelayTime::create(1.25f), ge::CallFunc::create([] {
                                               ScreenManager::getInstance()->changeScene(
                                                   SCENE_JUQING, true);
                                           })}));
}

}  // namespace vg
