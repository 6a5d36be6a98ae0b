#pragma once
// Photo mode of the show stage: a frame over the window, a zoom slider that brings the pair
// closer, "zhaoxiang" for the screenshot popup and "back" to the neutral stage.
#include "game/shell/BaseView.h"

namespace vg {

class ShowStage;

class ShowZhaoXiangView : public BaseView {
  public:
    GE_CREATE(ShowZhaoXiangView)
    void onRun() override;
    bool onTouchBegan(ge::Touch* touch, ge::Event* event) override;
    void onTouchMoved(ge::Touch* touch, ge::Event* event) override;
    void onTouchEnded(ge::Touch* touch, ge::Event* event) override;

    /// The knob's travel: 0 at the top of the track (no zoom) down to -99 (full zoom).
    static float clampKnob(float y);
    /// Zooms the show stage by z in 0..1.
    void applyZoom(float z);

    static constexpr float kKnobMin = -99.f;

  private:
    ShowStage* getShow() const;
    ge::Node* getButton(const char* name);
    void onBack();
    void onPhoto();

    ge::Vec2 lastTouch_;
    float zoom_ = 0.f;  ///< as last applied to the stage
};

}  // namespace vg
