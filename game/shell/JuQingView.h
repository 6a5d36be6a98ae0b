#pragma once
// Screen 3, the story: the girl slides in, her speech bubble pops, next leads to the map.
#include "game/shell/BaseView.h"

namespace vg {

class JuQingView : public BaseView {
  public:
    GE_CREATE(JuQingView)
    void onRun() override;
    void addAction();
    bool onTouchBegan(ge::Touch* touch, ge::Event* event) override;
    void onTouchEnded(ge::Touch* touch, ge::Event* event) override;
    JuQingView() = default;

  private:
    void showNext();
};

}  // namespace vg
