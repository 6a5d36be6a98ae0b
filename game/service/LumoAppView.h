#pragma once
// The more-games list: every app of the list in rows of four on a scrolling page, opened
// over everything in the running scene.
#include "game/service/LumoAppBaseView.h"

namespace ge {
class ScrollView;
}

namespace vg {

class LumoAppView : public LumoAppBaseView {
  public:
    GE_CREATE(LumoAppView)
    void onEnter() override;
    void onExit() override;
    void onRun() override;
    virtual void addScroll();
    /// Waits for the list (asking for it when there is none), then builds the rows.
    virtual void decodeApp();
    virtual void addIcon();
    bool onTouchBegan(ge::Touch* touch, ge::Event* event) override;
    void onTouchMoved(ge::Touch* touch, ge::Event* event) override;
    void onTouchEnded(ge::Touch* touch, ge::Event* event) override;
    LumoAppView() = default;

  private:
    ge::Node* appRows() const;
    ge::Node* backButton() const;
    ge::Node* slotAt(const ge::Vec2& point);
    void decodeAppLater();
    void fitScrollToRows(int rows);
    /// Its window fit: the scrolling page sized to the window below the notch.
    void fitPage();

    ge::ScrollView* scroll_ = nullptr;
    ge::Vec2 touchStart_;
    int rows_ = 0;  ///< rows of apps the page holds, 0 until the list arrived
};

}  // namespace vg
