/*
 * Builds the stage from its layouts, adds the bar and the backdrop list, and dresses both
 * characters from the stored choices. The bar, the list, the vote and the photo mode call back
 * through the ShowStage methods, which look nodes up by name and tolerate absent ones. Touches on
 * the stage itself serve to mirror a character.
 */
#include "game/dressup/ShowView.h"

#include <cstdlib>

#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "game/dressup/ShowListView.h"
#include "game/dressup/ShowToolView.h"
#include "game/state/DataManager.h"
#include "game/state/SoundManager.h"

namespace vg {

void ShowView::onRun() {
    addBgLayout("6_bj.csb");
    addUILayout("6.csb");
    if ((toolView_ = ShowToolView::create())) addChild(toolView_);
    if ((listView_ = ShowListView::create())) {
        addChild(listView_);
        // The list waits hidden until the bar's "changjing" brings it in.
        listView_->setVisible(false);
    }
    // Has to follow the creation of both views; a null list is accepted by the bar.
    if (toolView_) toolView_->setBackdropList(listView_);
    dressGirl();
    dressPartner();
    for (const char* light : {"guang1", "guang2"})
        if (auto node = getStageNode(light)) node->setVisible(false);
    SoundManager::getInstance()->onPlayEffect("hecai.mp3");
}

ge::Node* ShowView::getBarButton(const char* name) {
    return toolView_ ? toolView_->getButton(name) : nullptr;
}

void ShowView::onPopupClosed() {
    if (!toolView_) return;
    toolView_->setVisible(true);
    toolView_->addZhaoXiang();
}

void ShowView::dressGirl() {
    addSaveFace();
    // Pointers to members let one loop call the inherited builders in the listed order, each with
    // the same argument.
    for (auto builder : {&ShowView::addLianYiQun, &ShowView::addXiangLian, &ShowView::addShouChi,
                         &ShowView::addShouLian, &ShowView::addXieZi, &ShowView::addTouFa,
                         &ShowView::addTouShi, &ShowView::addErHuan})
        (this->*builder)(false);
}

// Shows one of the nodes "nan" and "nv" and dresses only that one. Partner 1 or 2 takes "nan" and
// returns early; other values take "nv", whose face is added before the items.
void ShowView::dressPartner() {
    int partner = DataManager::getInstance()->getSelectPartner();
    bool boy = partner == 1 || partner == 2;
    if (auto nan = getStageNode("nan")) nan->setVisible(boy);
    if (auto nv = getStageNode("nv")) nv->setVisible(!boy);
    if (boy) {
        for (auto builder :
             {&ShowView::addNanLingJie, &ShowView::addNanShangYi, &ShowView::addNanShouChi,
              &ShowView::addNanTouFa, &ShowView::addNanXiaYi, &ShowView::addNanXieZi})
            (this->*builder)(false);
        return;
    }
    addSaveNvFace();
    for (auto builder :
         {&ShowView::addNvTouFa, &ShowView::addNvTouShi, &ShowView::addNvErHuan,
          &ShowView::addNvShouChi, &ShowView::addNvLianYiQun, &ShowView::addNvShouLian,
          &ShowView::addNvXieZi, &ShowView::addNvXiangLian})
        (this->*builder)(false);
}

ge::Node* ShowView::getStageNode(const char* name) {
    return getUINode() ? getUINode()->getChildByName(name) : nullptr;
}

// Without a background layout, or if "bg" is not a sprite, the present backdrop stays.
void ShowView::addBg(int n) {
    auto bg =
        getUIBgNode() ? dynamic_cast<ge::Sprite*>(getUIBgNode()->getChildByName("bg")) : nullptr;
    if (bg) bg->setTexture("ss_7/ss_changjing" + std::to_string(n) + ".jpg");
}

// Clears the previous hit first, so that onTouchEnded cannot mirror a character from an earlier
// touch. The first match in the order girl, nan, nv wins, and a touch beside them is not claimed.
bool ShowView::onTouchBegan(ge::Touch* touch, ge::Event*) {
    touchStart_ = touch->getLocation();
    setClickNode(nullptr);
    for (const char* name : {"girl", "nan", "nv"}) {
        auto character = getStageNode(name);
        if (getIsClickNode(character, touchStart_)) {
            setClickNode(character);
            return true;
        }
    }
    return false;
}

// Left empty because only the start and end points count: a finger that wanders off and comes back
// within the slop still makes a tap.
void ShowView::onTouchMoved(ge::Touch*, ge::Event*) {}

void ShowView::onTouchEnded(ge::Touch* touch, ge::Event*) {
    auto character = getClickNode();
    if (!character) return;
    ge::Vec2 end = touch->getLocation();
    // The cast drops the fraction, so a travel of 10.9 counts as 10 and still mirrors, while 11
    // does not.
    int dx = int(end.x - touchStart_.x);
    int dy = int(end.y - touchStart_.y);
    if (std::abs(dx) <= kTapSlop && std::abs(dy) <= kTapSlop)
        character->setScaleX(-character->getScaleX());
}

}  // namespace vg
