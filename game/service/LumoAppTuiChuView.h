#pragma once
// The exit popup of the back key: a few apps, a more-games button, close, and the button
// that ends the program.
#include "game/service/LumoAppBaseView.h"

namespace vg {

class LumoAppTuiChuView : public LumoAppBaseView {
  public:
    GE_CREATE(LumoAppTuiChuView)
    void onEnter() override;
    void onExit() override;
    void onRun() override;
    bool onTouchBegan(ge::Touch* touch, ge::Event* event) override;
    void onTouchEnded(ge::Touch* touch, ge::Event* event) override;
    LumoAppTuiChuView() = default;

  private:
    ge::Node* frameChild(const char* name) const;
    void useOtherLanguagePictures();
};

}  // namespace vg
