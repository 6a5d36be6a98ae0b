#pragma once
// The lock badge ("lock_ad_buy") on a locked item: one sprite "lock" of "lock_ad.png".
#include "game/shell/BaseView.h"

class LockView : public BaseView {
  public:
    GE_CREATE(LockView)

    /// Adds the sprite "lock" and names the badge "lock_ad_buy".
    void addLockPng();
    /// Rebuilds the sprite.
    void changeLockPng();

    LockView() = default;

  protected:
    void onEnter() override;
    void onExit() override;
};
