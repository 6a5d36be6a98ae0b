/*
 * Plays a short timed story scene and then offers a button to the map. onRun hides the three
 * moving parts, addAction brings in the figure and the dialog after a pause, and showNext runs at
 * the end of the dialog's action. Parts absent from the layout are skipped, so the scene still
 * goes on.
 */
#include "game/shell/JuQingView.h"

#include "engine/Actions.h"
#include "engine/Ease.h"
#include "game/shell/EffectManager.h"
#include "game/shell/ScreenManager.h"

namespace vg {

namespace {

ge::Node* childOf(ge::Node* parent, const char* name) {
    return parent ? parent->getChildByName(name) : nullptr;
}

}  // namespace

void JuQingView::onRun() {
    addBgLayout("guochang_bj.csb");
    ge::Node* ui = addUILayout("guochang.csb");
    for (const char* name : {"next", "ren", "dialog"}) {
        if (ge::Node* node = childOf(ui, name)) node->setVisible(false);
    }
    runAction(ge::Sequence::create(
        {ge::DelayTime::create(1.5f), ge::CallFunc::create([this] { addAction(); })}));
}

void JuQingView::addAction() {
    if (ge::Node* ren = childOf(getUINode(), "ren")) {
        ren->setVisible(true);
        ge::Vec2 home = ren->getPosition();
        // Starts from the mirrored x, so a home of 300 slides in from -300; home must be read
        // before this line.
        ren->setPositionX(-home.x);
        ren->runAction(ge::EaseBackOut::create(ge::MoveTo::create(1.f, home)));
    }
    ge::Node* dialog = childOf(getUINode(), "dialog");
    // The dialog's action is what normally calls showNext, so without a dialog it has to be called
    // here or the child could not go on.
    if (!dialog) return showNext();
    dialog->setVisible(true);
    dialog->setScale(0.f);
    // The first second lets the figure finish its slide. Next appears after 1 + 0.5 + 2 = 3.5 s,
    // which is 5 s after onRun.
    dialog->runAction(ge::Sequence::create(
        {ge::DelayTime::create(1.f), ge::EaseBackOut::create(ge::ScaleTo::create(0.5f, 1.f)),
         ge::DelayTime::create(2.f), ge::CallFunc::create([this] { showNext(); })}));
}

void JuQingView::showNext() {
    ge::Node* next = childOf(getUINode(), "next");
    if (!next) return;
    next->setVisible(true);
    EffectManager::addDressUpPar(next);
    EffectManager::playBySmallToBig(next);
}

bool JuQingView::onTouchBegan(ge::Touch* touch, ge::Event* event) {
    ge::Node* next = childOf(getUINode(), "next");
    if (!getIsClickNode(next, touch->getLocation())) return false;
    setClickNode(next);
    return true;
}

void JuQingView::onTouchEnded(ge::Touch* touch, ge::Event* event) {
    // Where the finger lifts is not tested; a press that began on next is enough.
    if (getClickNode()) ScreenManager::getInstance()->changeScene(SCENE_MAP, false);
}

}  // namespace vg
