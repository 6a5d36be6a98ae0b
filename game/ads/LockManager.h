#pragma once
// Item locks: the table of locked (name, number) items, the badges on the stage, and the
// rewarded-video flow that opens an item.
#include <string>
#include <vector>

#include "engine/Node.h"
#include "game/ads/LockBadgeList.h"
#include "game/ads/LockIcon.h"

namespace vg {

class LockView;

/// One locked item: its list / node name and its number in that list.
struct LOCK_TYPE {
    std::string name;
    int num = 0;
};

class LockManager : public LockBadgeList {
  public:
    static LockManager* getInstance();

    /// Fills the lock table (run once by getInstance).
    void onInitLock();
    bool getIconIsLock(LockIcon* icon);
    bool getNodeIsLock(ge::Node* node);
    /// Puts a badge on the item when it is locked.
    void addIconLock(LockIcon* icon);
    void addNodeLock(ge::Node* node);
    /// Frees the item for the rest of the run and removes its badge.
    void removeIconLock(LockIcon* icon);
    void removeNodeLock(ge::Node* node);
    /// A locked item was tapped: show the video if one is ready, else the notice.
    void onClickIconLock(LockIcon* icon);
    void onClickNodeLock(ge::Node* node, bool isTool);
    /// Rebuilds the pictures of all badges on the stage, 0.2 s from now.
    void changeLockIcon();
    /// The host closed the video; `completed` when it was watched to the end.
    void onRewardVideoClose(bool completed);

    virtual ge::Node* getOpenLock();
    virtual void setOpenLock(ge::Node* node);
    /// The video-ready flag (the host calls reach it through PlatformHooks).
    virtual bool getRewardVideoSuccess();
    virtual void setRewardVideoSuccess(bool ready);

    const std::vector<LOCK_TYPE>& getLockTable() const { return lockTable_; }
    const std::vector<LockView*>& getLockViews() const { return lockViews_; }
    void addLockView(LockView* view) override;
    void removeLockView(LockView* view) override;

  private:
    LockManager() = default;
    virtual ~LockManager();
    bool isLocked(const std::string& name, int num) const;
    bool eraseLock(const std::string& name, int num);
    void addBadge(ge::Node* item, float heightFactor);
    void onClickLock(ge::Node* item);
    void onUnlockOpenLock();

    std::vector<LOCK_TYPE> lockTable_;
    std::vector<LockView*> lockViews_;
    ge::Node* openLock_ = nullptr;  // retained, so a late callback never sees a freed item
    bool rewardVideoSuccess_ = false;
};

}  // namespace vg
