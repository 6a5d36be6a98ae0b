// ListView's touch handling, selection, slides and scroll previews.
#include <cmath>

#include "engine/Actions.h"
#include "game/ads/LockManager.h"
#include "game/shell/EffectManager.h"
#include "game/shell/ScreenFit.h"
#include "game/state/SoundManager.h"
#include "game/tools/ListView.h"

namespace vg {

// Claims the touch only if the table accepts it too, and notes the icon under the finger in case
// the touch turns into a drag. Between cells or past the last one there is none.
bool ListView::onTouchBegan(ge::Touch* touch, ge::Event* event) {
    // A hidden strip must not eat touches meant for the screen.
    if (!table_ || !isVisible() || !ScreenFit::getScreenNodeVisible(this)) return false;
    if (!table_->onTouchBegan(touch, event)) return false;
    touchStart_ = touch->getLocation();
    const int index = table_->indexAtPoint(touchStart_);
    touchedIcon_ = index >= 0 && index < int(icons_.size()) ? icons_[size_t(index)] : nullptr;
    return true;
}

// Measures movement across the scrolling direction, since movement along it means scrolling. The
// limit follows the layout's scale: at 0.5 the finger must move more than 30.
bool ListView::isPulledAcross(const ge::Vec2& location) {
    const float pull = 60.f * getUINode()->getScale();
    if (direction_ == LIST_VERTICAL) return std::fabs(location.x - touchStart_.x) > pull;
    return std::fabs(location.y - touchStart_.y) > pull;
}

void ListView::onTouchMoved(ge::Touch* touch, ge::Event* event) {
    if (dragging_) {
        onDropListMoved(touch);
        return;
    }
    if (isDroped_ && touchedIcon_ && touchedIcon_->getIconNum() >= 0 &&
        isPulledAcross(touch->getLocation()) &&
        !LockManager::getInstance()->getIconIsLock(touchedIcon_)) {
        // The table has followed the touch so far and must let go of it before the drag starts;
        // from here on, moves and the lift go to the drag alone.
        if (table_) table_->onTouchCancelled(touch, event);
        dragging_ = true;
        onDropListBegan(touch);
        return;
    }
    if (table_) table_->onTouchMoved(touch, event);
}

void ListView::onTouchEnded(ge::Touch* touch, ge::Event* event) {
    if (dragging_) {
        dragging_ = false;
        onDropListEnded(touch);
        return;
    }
    // Not a drag, so the table decides which cell was tapped. touchStart_ now takes the point
    // where the finger lifted, because selectIcon passes it to onClick; this has to happen before
    // the table handles the end of the touch.
    touchedIcon_ = nullptr;
    touchStart_ = touch->getLocation();
    if (!table_) return;
    ge::TableView* table = table_;
    table->retain();  // a selection may refill the strip and drop this table
    table->onTouchEnded(touch, event);
    table->release();
}

void ListView::cellTouched(ge::TableView* table, ge::TableCell* cell) {
    const int index = cell ? cell->getIndex() : -1;
    if (index < 0 || index >= int(icons_.size())) return;
    selectIcon(icons_[size_t(index)]);
}

void ListView::selectIcon(ListIconView* icon) {
    // A locked icon is neither clicked nor highlighted; the lock manager handles the tap instead.
    if (LockManager::getInstance()->getIconIsLock(icon)) {
        LockManager::getInstance()->onClickIconLock(icon);
        return;
    }
    icon->retain();  // onClick may refill the strip
    icon->onClick(touchStart_);
    icon->onClick();
    SoundManager::getInstance()->onPlayEffect("doudou.mp3");
    EffectManager::playToFlatToInit(icon, 1.f, 1.f);
    // Goes through the list as it is now: if onClick refilled the strip, the new icons are the
    // ones tinted.
    for (ListIconView* other : icons_) other->onClickEffect(other == icon);
    icon->release();
}

// Worked out from the shown position, so the result is the same in the middle of a slide. A
// vertical strip leaves to the right by the scaled width of "bg" (200 at scale 0.5 moves it 100),
// a horizontal one towards smaller y by its height.
ge::Vec2 ListView::getHiddenPosition() {
    ge::Node* ui = getUINode();
    ge::Node* bg = ui ? ui->getChildByName("bg") : nullptr;
    if (!bg) return shownPosition_;
    if (direction_ == LIST_VERTICAL)
        return shownPosition_ + ge::Vec2(bg->getContentSize().width * ui->getScaleX(), 0.f);
    return shownPosition_ - ge::Vec2(0.f, bg->getContentSize().height * ui->getScaleY());
}

void ListView::onListVisible(bool show) {
    ge::Node* ui = getUINode();
    if (!table_ || !ui) return;
    const ge::Vec2 hidden = getHiddenPosition();
    // Cancels a slide still under way together with its hiding call-back, which would otherwise
    // make a strip vanish that was shown again within 0.6 s.
    ui->stopAllActions();
    listShown_ = show;
    if (show) {
        setVisible(true);
        // The first time, the strip still stands where the layout put it and must be moved out
        // before it can slide in.
        if (!placed_) {
            ui->setPosition(hidden);
            placed_ = true;
        }
        ui->runAction(ge::MoveTo::create(0.5f, shownPosition_));
        return;
    }
    // Stays visible until the slide is over, and so still accepts touches on the way out.
    ui->runAction(
        ge::Sequence::create({ge::DelayTime::create(0.1f), ge::MoveTo::create(0.5f, hidden),
                              ge::CallFunc::create([this] { setVisible(false); })}));
}

void ListView::onRunEndSlideStart() {
    if (!table_) return;
    table_->reloadData();
    const bool vertical = direction_ == LIST_VERTICAL;
    // The two directions preview opposite ways: a vertical strip runs from the maximum offset to
    // the minimum, a horizontal one from minimum to maximum. onRunStartSlideEnd goes from minimum
    // to maximum in both.
    table_->setContentOffset(vertical ? table_->maxContainerOffset()
                                      : table_->minContainerOffset());
    table_->setContentOffsetInDuration(
        vertical ? table_->minContainerOffset() : table_->maxContainerOffset(), 0.5f);
}

void ListView::onRunStartSlideEnd() {
    if (!table_) return;
    table_->reloadData();
    table_->setContentOffset(table_->minContainerOffset());
    table_->setContentOffsetInDuration(table_->maxContainerOffset(), 0.5f);
}

ge::Vec2 ListView::getListMinContentOffset() {
    return table_ ? table_->minContainerOffset() : ge::Vec2();
}

}  // namespace vg
