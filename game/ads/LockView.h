#pragma once
// The lock badge ("lock_ad_buy") on a locked item: one sprite "lock" of "lock_ad.png".
#include "game/ads/LockBadgeList.h"
#include "game/shell/BaseView.h"

namespace vg {

class LockView : public BaseView {
  public:
    GE_CREATE(LockView)

    /// Adds the sprite "lock" and names the badge "lock_ad_buy".
    void addLockPng();
    /// Rebuilds the sprite.
    void changeLockPng();
    /// The list the badge reports to while on stage (none: it reports to nobody).
    void setBadgeList(LockBadgeList* list) { list_ = list; }

    LockView() = default;

  protected:
    void onEnter() override;
    void onExit() override;

  private:
    LockBadgeList* list_ = nullptr;
};

}  // namespace vg
