/*
 * Shows a single app icon on the level map and opens that app when it is tapped. onRun loads the
 * layout and starts addAction, which refills the panel and schedules itself again. A touch is
 * claimed only while the icon is visible, and the panel node noted at the press is what the
 * release acts on.
 */
#include "game/service/LumoAppDiTuView.h"

#include "engine/Actions.h"
#include "game/service/LumoAppManager.h"
#include "game/shell/EffectManager.h"
#include "game/shell/ReaderManager.h"
#include "game/state/SoundManager.h"

namespace vg {

void LumoAppDiTuView::onRun() {
    ge::Node* ui = ReaderManager::getNodeFromStudio("lumoad/lumoad_shuping/lumoad_app_ditu.csb",
                                                    ALIGN_LEFT_BOTTOM, SCALE_NONE, 680, 1024);
    setUINode(ui);
    addChild(ui);
    // Needs setUINode first: addAction finds the panel through it.
    addAction();
    if (ge::Node* app = appNode()) EffectManager::playShake(app);
}

void LumoAppDiTuView::addAction() {
    addApp(appNode(), true, 0);
    runAction(ge::Sequence::create(
        {ge::DelayTime::create(5.f), ge::CallFunc::create([this] { addAction(); })}));
}

bool LumoAppDiTuView::onTouchBegan(ge::Touch* touch, ge::Event*) {
    ge::Node* app = appNode();
    const bool filled = app && app->getChildrenCount() > 0 && app->getChildren()[0]->isVisible();
    // The panel node may have no size of its own; its one slot's pictures count as well.
    const bool hit = filled && (getIsClickNode(app, touch->getLocation()) ||
                                getClickSlot(app, touch->getLocation()) == app->getChildren()[0]);
    setClickNode(hit ? app : nullptr);
    return getClickNode() != nullptr;
}

void LumoAppDiTuView::onTouchEnded(ge::Touch*, ge::Event*) {
    ge::Node* click = getClickNode();
    if (!click) return;
    SoundManager::getInstance()->playClickToolDouDou();
    // The tag is read at release, so it belongs to whatever app the slot shows by then.
    if (click->getName() == "app" && click->getChildrenCount() > 0)
        LumoAppManager::getInstance()->clickApp(click->getChildren()[0]->getTag());
}

}  // namespace vg
