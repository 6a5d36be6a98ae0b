#pragma once
// The popup layer (third of the four). Popups may hide the banner while they are open.
#include "game/shell/BaseView.h"

namespace vg {

class UiLayer : public BaseView {
  public:
    static UiLayer* getInstance();
    /// Adds the popup and hides the banner if one was wanted, remembering that.
    void addHideBannerUI(ge::Node* view);
    /// Removes the popup and brings the banner back if it was wanted before.
    void removeHideBannerUI(ge::Node* view);

    GE_CREATE(UiLayer)
    UiLayer() = default;

  private:
    bool bannerWasVisible_ = false;
};

}  // namespace vg
