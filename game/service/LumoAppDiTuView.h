#pragma once
// The level map's one-app panel: shakes, and shows another random app every 5 s.
#include "game/service/LumoAppBaseNoSUIView.h"

namespace vg {

class LumoAppDiTuView : public LumoAppBaseNoSUIView {
  public:
    GE_CREATE(LumoAppDiTuView)
    void onRun() override;
    virtual void addAction();
    bool onTouchBegan(ge::Touch* touch, ge::Event* event) override;
    void onTouchEnded(ge::Touch* touch, ge::Event* event) override;
    LumoAppDiTuView() = default;

  private:
    ge::Node* appNode() { return getUINode() ? getUINode()->getChildByName("app") : nullptr; }
};

}  // namespace vg
