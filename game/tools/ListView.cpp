/*
 * Feeds a table view with icons and keeps it placed in the layout. Filling the strip takes over
 * the caller's references, builds a new table inside "quyu" and reloads it, whereupon the table
 * asks back for the number, size and content of its cells. The icons outlive the cells that show
 * them, because the strip holds its references until it is refilled or leaves the stage. The drag
 * methods here turn the touched icon into a drop node for the base class.
 */
#include "game/tools/ListView.h"

#include <algorithm>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "game/ads/LockManager.h"
#include "game/ads/LockView.h"
#include "game/shell/EffectManager.h"
#include "game/state/SoundManager.h"

namespace vg {

ListView::~ListView() {
    releaseIcons();
}

void ListView::onDropListBegan(ge::Touch* touch) {
    setDropNode(touchedIcon_);
    // A cell with a background is dragged as its item picture alone, loaded from its file; without
    // one, the empty name makes the base class copy the whole cell.
    const bool hasBg = touchedIcon_ && touchedIcon_->getChildByName("icon_bg");
    onDropBegin(touch, hasBg ? touchedIcon_->getFileName() : std::string(), false, 0.f, 1.2f,
                false);
}

void ListView::onDropListMoved(ge::Touch* touch) {
    onDropMove(touch);
}

void ListView::onDropListEnded(ge::Touch* touch) {
    for (ListIconView* icon : icons_) icon->onClickEffect(icon == touchedIcon_);
    // Only hidden, not removed: onDropEnd still needs the copy for its return, which then runs
    // unseen and brings the source icon back.
    if (getDropingView()) getDropingView()->setVisible(false);
    if (touchedIcon_) {
        touchedIcon_->onClick(touchStart_);
        touchedIcon_->onClick();
    }
    onDropEnd(touch);
}

void ListView::scrolled(ge::ScrollView* view) {}
void ListView::scrollViewDidZoom(ge::ScrollView* view) {}
bool ListView::getIsDroped() {
    return isDroped_;
}
void ListView::setIsDroped(bool on) {
    isDroped_ = on;
}

ge::Node* ListView::getQuYu() {
    return getUINode() ? getUINode()->getChildByName("quyu") : nullptr;
}

void ListView::onEnter() {
    // The strip takes touches ahead of the screen's views, at fixed priority -1, instead of
    // the usual scene-graph listener.
    ge::Node::onEnter();  // NOLINT(bugprone-parent-virtual-call): skipped on purpose
    listener_ = makeTouchListener();
    if (listener_) {
        // This own reference keeps the pointer valid until onExit hands it back to the dispatcher
        // for removal.
        listener_->retain();
        ge::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
            listener_, -1);
    }
    if (getUINode()) shownPosition_ = getUINode()->getPosition();
    setWindowFit([](ge::Node* self) { static_cast<ListView*>(self)->fitList(); });
}

void ListView::fitList() {
    ge::Node* ui = getUINode();
    if (!ui) return;
    // The strip's layout has just been fitted where it shows (children go first).
    shownPosition_ = ui->getPosition();
    // A strip that has never been slid in stays where the layout put it, and a shown one is
    // already in place.
    if (!placed_ || listShown_) return;
    // Hidden, or on its way out: where it ends, in the new window.
    ui->stopAllActions();
    ui->setPosition(getHiddenPosition());
    // Stopping the actions also cancelled the call-back that hides the strip after sliding out, so
    // that is done here.
    setVisible(false);
}

void ListView::onExit() {
    if (listener_) {
        ge::Director::getInstance()->getEventDispatcher()->removeEventListener(listener_);
        listener_->release();
        listener_ = nullptr;
    }
    releaseIcons();
    DropView::onExit();
}

void ListView::releaseIcons() {
    // The list is emptied before any icon is released, so code run by a release finds no stale
    // pointers in icons_. touchedIcon_ is borrowed from the list and goes with it.
    std::vector<ListIconView*> old;
    old.swap(icons_);
    touchedIcon_ = nullptr;
    for (ListIconView* icon : old) icon->release();
}

void ListView::addIconView(std::vector<ListIconView*>* icons, LIST_DIRECTION direction) {
    if (table_) {
        table_->removeFromParent();
        table_ = nullptr;
    }
    // The caller holds one reference on each icon; the strip takes those references over.
    std::vector<ListIconView*> fresh;
    if (icons) {
        for (ListIconView* icon : *icons)
            if (icon) fresh.push_back(icon);
    }
    // An icon that is in both the old and the new list survives, since the caller brought a
    // separate reference for it.
    releaseIcons();
    icons_ = fresh;
    direction_ = direction;
    ge::Node* quyu = getQuYu();
    if (!quyu) return;
    ge::TableView* table = ge::TableView::create(this, quyu->getContentSize());
    if (!table) return;
    table->setDirection(direction == LIST_VERTICAL ? ge::ScrollView::Direction::Vertical
                                                   : ge::ScrollView::Direction::Horizontal);
    table->setTouchEnabled(false);  // touches come through this view's listener
    table->setPosition(0.f, 0.f);
    table->setTableListener(this);
    table->setFillOrder(ge::TableView::FillOrder::TopDown);
    quyu->addChild(table);
    const float uiScale = getUINode()->getScale();
    // The two scales cancel out: with a layout scale of 0.5, "quyu" gets 2 and the table 0.5, so
    // the table still appears at 0.5. The layout's scale must not be 0.
    quyu->setScale(1.f / uiScale);
    table->setScale(uiScale);
    // Set before the reload, because getIconSize returns the bare icon size while table_ is null.
    table_ = table;
    table_->reloadData();
}

ge::Size ListView::getIconSize(long index) {
    if (index < 0 || index >= long(icons_.size())) return ge::Size();
    const ge::Size icon = icons_[size_t(index)]->getContentSize();
    ge::Node* quyu = getQuYu();
    if (!table_ || !quyu) return icon;
    const ge::Size area = quyu->getContentSize();
    // A cell fills the strip across its scrolling direction and is at least 100 long: in a
    // vertical strip 120 wide, an icon of 80 x 70 gets a cell of 120 x 100.
    if (direction_ == LIST_VERTICAL) return ge::Size(area.width, std::max(100.f, icon.height));
    return ge::Size(std::max(100.f, icon.width), area.height);
}

ge::Size ListView::cellSize(ge::TableView* table, int index) {
    return getIconSize(index);
}

int ListView::cellCount(ge::TableView* table) {
    return int(icons_.size());
}

ge::TableCell* ListView::cellAt(ge::TableView* table, int index) {
    if (ge::TableCell* shown = table->cellAtIndex(index)) return shown;
    ge::TableCell* cell = ge::TableCell::create();
    if (!cell || index < 0 || index >= int(icons_.size())) return cell;
    const ge::Size size = getIconSize(index);
    cell->setContentSize(size);
    ListIconView* icon = icons_[size_t(index)];
    // The icon may still sit in an earlier cell and can have only one parent. Passing false keeps
    // its actions running, and the reference in icons_ keeps it alive in between.
    icon->removeFromParentAndCleanup(false);
    icon->setPosition(size.width * 0.5f, size.height * 0.5f);
    cell->addChild(icon);
    // Runs for each newly built cell, so a reload also refreshes the badges.
    if (auto* badge = dynamic_cast<LockView*>(icon->getChildByName("lock_ad_buy")))
        badge->changeLockPng();
    return cell;
}

}  // namespace vg
