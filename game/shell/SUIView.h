#pragma once
// A popup base: its listener has fixed priority -3 - index, so it is asked before every
// scene-graph listener but after the effect layer (-1000).
#include "game/shell/BaseView.h"

namespace vg {

class SUIView : public BaseView {
  public:
    GE_CREATE(SUIView)
    void onEnter() override;
    void onExit() override;
    SUIView() = default;

  protected:
    ge::EventListenerTouchOneByOne* suiListener_ = nullptr;
};

}  // namespace vg
