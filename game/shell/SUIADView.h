#pragma once
// The popup base of the cross-promotion views: fixed priority -1002 - index, asked even
// before the effect layer.
#include "game/shell/BaseView.h"

namespace vg {

class SUIADView : public BaseView {
  public:
    GE_CREATE(SUIADView)
    void onEnter() override;
    void onExit() override;
    SUIADView() = default;

  protected:
    ge::EventListenerTouchOneByOne* suiListener_ = nullptr;
};

}  // namespace vg
