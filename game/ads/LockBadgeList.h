#pragma once
namespace vg {

// Whoever keeps the badges on the stage, so that they can all be redrawn at once. A badge
// is handed its list when it is made and reports to it as it enters and leaves the stage.
class LockView;

class LockBadgeList {
  public:
    virtual void addLockView(LockView* view) = 0;
    virtual void removeLockView(LockView* view) = 0;

  protected:
    LockBadgeList() = default;
    LockBadgeList(const LockBadgeList&) = default;
    LockBadgeList& operator=(const LockBadgeList&) = default;
    ~LockBadgeList() = default;
};

}  // namespace vg
