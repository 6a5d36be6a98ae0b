#pragma once
// Screen 1: the maker's logo, then the title after 0.5 s.
#include "game/shell/BaseView.h"

namespace vg {

class LogoView : public BaseView {
  public:
    GE_CREATE(LogoView)
    void onRun() override;
    LogoView() = default;
};

}  // namespace vg
