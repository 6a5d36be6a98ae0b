#pragma once
// What the host calls need of the layers above them: the item locks keep the video-ready
// flag and hear how a video ended. Start-up (game/app) fills these in at each launch; an
// empty one is skipped, and an empty flag reads as no video.
#include <functional>

namespace vg {

struct PlatformHooks {
    /// Whether a rewarded video is loaded and not yet shown.
    std::function<bool()> isRewardVideoReady;
    /// The video-ready flag changed: true when the host has loaded a video, false as one is
    /// shown.
    std::function<void(bool ready)> rewardVideoReady;
    /// The host closed the video; `completed`: it was watched to the end.
    std::function<void(bool completed)> rewardVideoClosed;

    static PlatformHooks& get();
};

}  // namespace vg
