#pragma once
// The notice that no rewarded video is ready; its "ok" button closes it.
#include "game/shell/SUIView.h"

namespace vg {

class VideoFailView : public SUIView {
  public:
    GE_CREATE(VideoFailView)

    void onRun() override;
    bool onTouchBegan(ge::Touch* touch, ge::Event* event) override;
    void onTouchEnded(ge::Touch* touch, ge::Event* event) override;

    VideoFailView() = default;
};

}  // namespace vg
