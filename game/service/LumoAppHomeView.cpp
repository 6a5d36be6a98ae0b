/*
 * Runs a corner panel of app icons next to a button that opens the full app list. onRun starts two
 * independent loops of delayed actions: one unfolds the panel and then wiggles one random icon
 * after another, the other flips through the pictures by counter_. A press notes the button or an
 * icon as the click node, and the release tells them apart by node name.
 */
#include "game/service/LumoAppHomeView.h"

#include <cstdlib>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "game/service/LumoAppManager.h"
#include "game/service/LumoAppView.h"
#include "game/shell/ReaderManager.h"
#include "game/state/SoundManager.h"

namespace vg {

void LumoAppHomeView::onRun() {
    ge::Node* ui = ReaderManager::getNodeFromStudio("lumoad/lumoad_shuping/lumoad_app_home.csb",
                                                    ALIGN_LEFT_BOTTOM, SCALE_SMALL, 680, 1024);
    setUINode(ui);
    if (LumoAppManager::getInstance()->getCountry() == "zh-CN") {
        if (auto* button = dynamic_cast<ge::Sprite*>(uiChild("app_btn")))
            button->setTexture("lumoad/lumoad_shuping/app_home1_z.png");
    }
    addChild(ui);
    addApp(uiChild("app"), true, 0);
    addComeAction();
    addGunDongAction();
}

ge::Node* LumoAppHomeView::uiChild(const char* name) const {
    ge::Node* ui = const_cast<LumoAppHomeView*>(this)->getUINode();
    return ui ? ui->getChildByName(name) : nullptr;
}

void LumoAppHomeView::addComeAction() {
    ge::Node* app = uiChild("app");
    if (!app) return;
    // The X scale is kept as the target of the unfolding, because Y is set to zero next.
    const float sx = app->getScaleX();
    app->setScaleY(0.f);
    app->runAction(ge::Sequence::create({ge::DelayTime::create(1.5f), ge::ScaleTo::create(0.3f, sx),
                                         ge::CallFunc::create([this] { addAction(); })}));
}

// One round lasts 1.8 s: 0.8 s of swinging that ends at angle 0, then a 1 s rest before a new
// random pick, which may be the same icon. An empty panel ends the loop.
void LumoAppHomeView::addAction() {
    ge::Node* app = uiChild("app");
    if (!app || app->getChildrenCount() == 0) return;
    ge::Node* slot =
        app->getChildren()[size_t(ge::Random::current().below(int(app->getChildrenCount())))];
    slot->runAction(ge::Sequence::create(
        {ge::RotateTo::create(0.1f, 10.f), ge::RotateTo::create(0.3f, -10.f),
         ge::RotateTo::create(0.3f, 10.f), ge::RotateTo::create(0.1f, 0.f),
         ge::DelayTime::create(1.f), ge::CallFunc::create([this] { addAction(); })}));
}

void LumoAppHomeView::addGunDongAction() {
    // Raised before use, so with four pictures the order from 0 is 1, 2, 3, 0 and around again.
    counter_ = counter_ < 3 ? counter_ + 1 : 0;
    ge::Node* gundong = uiChild("gundong");
    if (!gundong || counter_ >= static_cast<int>(gundong->getChildrenCount())) return;
    const auto& pictures = gundong->getChildren();
    for (size_t k = 0; k < pictures.size(); ++k) pictures[k]->setVisible(int(k) == counter_);
    pictures[counter_]->runAction(ge::Sequence::create(
        {ge::DelayTime::create(0.5f), ge::CallFunc::create([this] { addGunDongAction(); })}));
}

bool LumoAppHomeView::onTouchBegan(ge::Touch* touch, ge::Event*) {
    ge::Node* button = uiChild("app_btn");
    // The button is tested first, so it wins where it overlaps an icon.
    if (getIsClickNode(button, touch->getLocation())) {
        setClickNode(button);
        return true;
    }
    setClickNode(getClickSlot(uiChild("app"), touch->getLocation()));
    return getClickNode() != nullptr;
}

void LumoAppHomeView::onTouchEnded(ge::Touch*, ge::Event*) {
    ge::Node* click = getClickNode();
    if (!click) return;
    SoundManager::getInstance()->playClickToolDouDou();
    if (click->getName() == "app_btn") {
        openMoreGames();
    } else if (click->getParent() && click->getParent()->getName() == "app") {
        // The icon's tag serves as the app id that getApp looks up.
        LumoAppManager::getInstance()->clickApp(click->getTag());
    }
}

void LumoAppHomeView::openMoreGames() {
    ge::Scene* scene = ge::Director::getInstance()->getRunningScene();
    LumoAppView* list = LumoAppView::create();
    if (scene && list) scene->addChild(list);
}

}  // namespace vg
