#pragma once
// The title screen's privacy-policy link, one picture per language.
#include "game/shell/BaseView.h"

namespace vg {

class YinSiZhengCeShuPingView : public BaseView {
  public:
    GE_CREATE(YinSiZhengCeShuPingView)
    void onRun() override;
    /// Shows only the current language's link picture.
    virtual void addAction();
    bool onTouchBegan(ge::Touch* touch, ge::Event* event) override;
    void onTouchEnded(ge::Touch* touch, ge::Event* event) override;
    YinSiZhengCeShuPingView() = default;

  private:
    ge::Node* links() {
        return getUINode() ? getUINode()->getChildByName("yinsizhengce") : nullptr;
    }
    /// Area test that counts hidden pictures too: every language's link area answers.
    static bool contains(ge::Node* node, const ge::Vec2& world);
};

}  // namespace vg
