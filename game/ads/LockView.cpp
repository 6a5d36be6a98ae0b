/*
 * Draws the badge as one child sprite and tells its list when it enters and leaves the stage, so
 * the list holds only badges that can be redrawn.
 */
#include "game/ads/LockView.h"

#include "engine/Sprite.h"

namespace vg {

void LockView::addLockPng() {
    ge::Sprite* lock = ge::Sprite::create("lock_ad.png");
    if (lock) {
        lock->setName("lock");
        lock->setPosition(0.f, 0.f);
        lock->setScale(0.9f);
        addChild(lock);
    }
    setName("lock_ad_buy");
}

void LockView::changeLockPng() {
    // addLockPng adds a sprite each time, so the old one goes first.
    removeChildByName("lock", true);
    addLockPng();
}

void LockView::onEnter() {
    BaseView::onEnter();
    if (list_) list_->addLockView(this);
}

void LockView::onExit() {
    if (list_) list_->removeLockView(this);
    BaseView::onExit();
}

}  // namespace vg
