/*
 * Handles the buttons of the bottom bar and moves the photo button in and out. A click bounces the
 * button, then opens the backdrop list, or hides the bar and adds the vote or the photo mode to
 * the parent. Both of those end in ShowStage::onPopupClosed, through which the bar returns and
 * addZhaoXiang is called.
 */
#include "game/dressup/ShowToolView.h"

#include "engine/Actions.h"
#include "game/dressup/ShowPKView.h"
#include "game/dressup/ShowZhaoXiangView.h"
#include "game/shell/EffectManager.h"
#include "game/shell/ReaderManager.h"
#include "game/state/SoundManager.h"

namespace vg {

namespace {
constexpr float kPhotoHidden = -140.f;
constexpr float kPhotoShown = 50.f;
}  // namespace

void ShowToolView::onRun() {
    auto ui = ReaderManager::getInstance()->getNodeFromStudio("6_ui.csb", ALIGN_BOTTOM_CENTER,
                                                              SCALE_SMALL, 768, 1024);
    if (!ui) return;
    setUINode(ui);
    addChild(ui);
    // ShowListView::onSure reveals "pk" later, and addZhaoXiang reveals "zhaoxiang" once a vote
    // has closed.
    for (const char* name : {"pk", "zhaoxiang"})
        if (auto button = getButton(name)) button->setVisible(false);
}

// Gives null when a level of the layout is absent, so callers check the result.
ge::Node* ShowToolView::getButton(const char* name) {
    auto tool = getUINode() ? getUINode()->getChildByName("tool") : nullptr;
    auto group = tool ? tool->getChildByName("tool1") : nullptr;
    return group ? group->getChildByName(name) : nullptr;
}

void ShowToolView::onToolClick(ge::Touch*) {
    SoundManager::getInstance()->onPlayEffect("click_btn.mp3");
    auto button = getClickNode();
    ge::Node* show = getParent();
    if (!button || !show) return;
    EffectManager::getInstance()->playToFlatToInit(button, 1, 1);
    const std::string& name = button->getName();
    if (name == "changjing") {
        if (list_) list_->addComeAction(TOOL_COME_RIGHT);
    } else if (name == "pk") {
        show->stopAllActions();
        // The bar stays away until the vote calls onPopupClosed. The backdrop list is not brought
        // back then; "changjing" has to open it again.
        setVisible(false);
        if (list_) list_->setVisible(false);
        if (auto photo = getButton("zhaoxiang")) photo->setVisible(false);
        if (auto vote = ShowPKView::create()) show->addChild(vote);
    } else if (name == "zhaoxiang") {
        removeZhaoXiang();
        if (auto photo = ShowZhaoXiangView::create()) show->addChild(photo);
    }
}

void ShowToolView::addZhaoXiang() {
    auto photo = getButton("zhaoxiang");
    if (!photo) return;
    photo->setVisible(true);
    // Set outright, so the rise starts from -140 wherever the button was left.
    photo->setPositionY(kPhotoHidden);
    photo->runAction(ge::MoveTo::create(0.5f, ge::Vec2(photo->getPositionX(), kPhotoShown)));
}

void ShowToolView::removeZhaoXiang() {
    setVisible(false);
    if (list_) list_->setVisible(false);
    auto photo = getButton("zhaoxiang");
    if (!photo) return;
    auto sink = ge::MoveTo::create(0.5f, ge::Vec2(photo->getPositionX(), kPhotoHidden));
    // Hide follows the move, so the button turns invisible only at the bottom, and addZhaoXiang
    // must make it visible again.
    photo->runAction(ge::Sequence::create({sink, ge::Hide::create()}));
}

}  // namespace vg
