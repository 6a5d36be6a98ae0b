#pragma once
// Partner choice: two boys and two girl friends in a ring carousel with "last" and "next";
// "sure" stores the partner with a fixed starting outfit, celebrates and returns to the map.
#include "game/shell/BaseView.h"

namespace vg {

class SelectPartnerView : public BaseView {
  public:
    GE_CREATE(SelectPartnerView)
    void onRun() override;
    /// 0 shows the current partner; 1 slides to the previous one, 2 to the next (busy 0.5 s).
    void onSelectPartner(int direction);
    /// Every partner blinks for 0.1 s every 1.9 s.
    void onEye();
    bool onTouchBegan(ge::Touch* touch, ge::Event* event) override;
    void onTouchEnded(ge::Touch* touch, ge::Event* event) override;

    virtual int getCurrentPartner() const { return currentPartner_; }
    virtual bool getBusy() const { return busy_; }
    /// Stores the starting outfit of partner 1..4 in the play state.
    static void applyStartingOutfit(int partner);
    /// The partner after `partner` going "last" (1) or "next" (2) round the ring of four.
    static int getRingPartner(int partner, int direction);

  private:
    void onSure();
    void slidePartner(ge::Node* partner, float dx, bool leaving);

    int currentPartner_ = 1;
    bool busy_ = false;
};

}  // namespace vg
