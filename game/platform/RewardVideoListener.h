#pragma once
namespace vg {

// Who keeps the rewarded video's state and hears how it ended (the item locks, which stand
// above the host calls). Start-up names it to SDKManager.
class RewardVideoListener {
  public:
    virtual bool getRewardVideoSuccess() = 0;
    virtual void setRewardVideoSuccess(bool ready) = 0;
    /// A video became ready: the badges show it.
    virtual void changeLockIcon() = 0;
    /// `completed`: the video was watched to the end.
    virtual void onRewardVideoClose(bool completed) = 0;

  protected:
    ~RewardVideoListener() = default;
};

}  // namespace vg
