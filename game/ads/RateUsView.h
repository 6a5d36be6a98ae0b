#pragma once
// The title screen's rate-us button: opens the host's rating page and counts the tap.
#include "game/shell/BaseView.h"

namespace vg {

class RateUsView : public BaseView {
  public:
    GE_CREATE(RateUsView)
    void onRun() override;
    bool onTouchBegan(ge::Touch* touch, ge::Event* event) override;
    void onTouchEnded(ge::Touch* touch, ge::Event* event) override;
    RateUsView() = default;

  private:
    ge::Node* button() { return getUINode() ? getUINode()->getChildByName("common") : nullptr; }
};

}  // namespace vg
