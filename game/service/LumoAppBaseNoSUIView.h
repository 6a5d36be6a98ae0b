#pragma once
// A cross-promotion widget inside another screen: it takes touches like any plain view
// (scene-graph priority) instead of swallowing them ahead of everything as popups do.
#include "game/service/LumoAppBaseView.h"

namespace vg {

class LumoAppBaseNoSUIView : public LumoAppBaseView {
  public:
    GE_CREATE(LumoAppBaseNoSUIView)
    void onEnter() override;
    void onExit() override;
    LumoAppBaseNoSUIView() = default;
};

}  // namespace vg
