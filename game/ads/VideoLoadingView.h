#pragma once
// The spinner over the game while a rewarded video plays; swallows every touch.
#include "game/shell/SUIView.h"

namespace vg {

class VideoLoadingView : public SUIView {
  public:
    GE_CREATE(VideoLoadingView)

    void onRun() override;
    bool onTouchBegan(ge::Touch* touch, ge::Event* event) override;

    VideoLoadingView() = default;

  private:
    /// Its window fit: centred, covering the window, breathing at that size.
    static void fitSpinner(ge::Node* spinner);
};

}  // namespace vg
