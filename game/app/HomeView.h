#pragma once
// Screen 2, the title: pulsing start button and the corner prompts.
#include "game/shell/BaseView.h"

namespace vg {

class HomeView : public BaseView {
  public:
    GE_CREATE(HomeView)
    void onRun() override;
    void addAnimate();
    void onStart();
    bool onTouchBegan(ge::Touch* touch, ge::Event* event) override;
    void onTouchEnded(ge::Touch* touch, ge::Event* event) override;
    HomeView() = default;

  private:
    void addCornerViews();
};

}  // namespace vg
