#pragma once
// The top bar's more-games button: the title corner without its app panel.
#include "game/service/LumoAppHomeView.h"

namespace vg {

class LumoAppZhuAnNiuView : public LumoAppHomeView {
  public:
    GE_CREATE(LumoAppZhuAnNiuView)
    void onRun() override;
    /// The button picture for the current language code.
    virtual void changeLanguage();
    bool onTouchBegan(ge::Touch* touch, ge::Event* event) override;
    void onTouchEnded(ge::Touch* touch, ge::Event* event) override;
    LumoAppZhuAnNiuView() = default;
};

}  // namespace vg
