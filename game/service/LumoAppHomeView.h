#pragma once
// The title screen's corner: a more-games button with rolling pictures and a panel of
// app icons, one of which wiggles at a time.
#include "game/service/LumoAppBaseNoSUIView.h"

namespace vg {

class LumoAppHomeView : public LumoAppBaseNoSUIView {
  public:
    GE_CREATE(LumoAppHomeView)
    void onRun() override;
    /// The panel unfolds after 1.5 s, then the wiggling starts.
    void addComeAction() override;
    virtual void addAction();
    /// Shows the next picture of "gundong" every 0.5 s.
    virtual void addGunDongAction();
    bool onTouchBegan(ge::Touch* touch, ge::Event* event) override;
    void onTouchEnded(ge::Touch* touch, ge::Event* event) override;
    virtual int getCounter() const { return counter_; }
    LumoAppHomeView() = default;

  protected:
    ge::Node* uiChild(const char* name) const;
    /// Opens the more-games list over everything.
    static void openMoreGames();

  private:
    int counter_ = 0;
};

}  // namespace vg
