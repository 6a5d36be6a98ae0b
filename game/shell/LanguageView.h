#pragma once
// The language picker popup. Picking a language rebuilds the title screen in it.
#include <vector>

#include "game/shell/SUIView.h"

namespace vg {

class LanguageView : public SUIView {
  public:
    GE_CREATE(LanguageView)
    void onRun() override;
    /// The effect layer's stars would show over the popup: it is hidden meanwhile.
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(ge::Touch* touch, ge::Event* event) override;
    void onTouchEnded(ge::Touch* touch, ge::Event* event) override;
    LanguageView() = default;

  private:
    /// Every node named "language" under the UI node, depth first in child order.
    std::vector<ge::Node*> languageButtons();
};

}  // namespace vg
