#pragma once
// The end-of-step celebration: a chime and hearts rising from the bottom edge. No layout and
// no touches; the finished step adds it to its screen.
#include "game/shell/BaseView.h"

namespace vg {

class StepEndView : public BaseView {
  public:
    GE_CREATE(StepEndView)
    void onRun() override;
};

}  // namespace vg
