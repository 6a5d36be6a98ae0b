#pragma once
// A progress view of the dress-up screens: the bar "jindutiao" / "pro" at 0 and every star
// dot "dian" grey. DressUp slides it in and out and fills it.
#include "game/shell/BaseView.h"

namespace vg {

class DressUpJinDuView : public BaseView {
  public:
    void onRun() override;
    /// The layout of this view.
    virtual const char* getLayoutFile() const = 0;

  protected:
    DressUpJinDuView() = default;
};

}  // namespace vg
