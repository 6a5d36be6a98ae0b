#pragma once
// The title screen's language bubble: the current language's flag, opening the picker.
#include "game/shell/BaseView.h"

namespace vg {

class LanguagePaoPaoView : public BaseView {
  public:
    GE_CREATE(LanguagePaoPaoView)
    void onRun() override;
    bool onTouchBegan(ge::Touch* touch, ge::Event* event) override;
    void onTouchEnded(ge::Touch* touch, ge::Event* event) override;
    LanguagePaoPaoView() = default;

  private:
    ge::Node* flags() { return getUINode() ? getUINode()->getChildByName("paopao") : nullptr; }
};

}  // namespace vg
