#pragma once
// The skin-care screen: the girl's face with its dirt, dry skin, dark circles, stray hairs,
// four painted layers and the slots for cucumber slices, eye patches and the hydrating sheet.
// Placed items keep their state in their opacity (1 absent, 255 on, 254 leaving, 253 peeled).
#include <string>

#include "game/beauty/MaskFace.h"
#include "game/shell/BaseView.h"

namespace vg {

class MaskToolView;

class MaskView : public BaseView, public MaskFace {
  public:
    GE_CREATE(MaskView)

    void onRun() override;
    bool onTouchBegan(ge::Touch* touch, ge::Event* event) override;
    void onTouchEnded(ge::Touch* touch, ge::Event* event) override;

    /// Blinks forever: eyelids shown for 0.1 s every 1.9 s, kept shown while closed.
    void onEye();
    void onCloseEye(bool closed) override;
    /// Patting hands: the toner soaks in (layer fades and is blanked), dry skin fades to 100.
    void addShouAction() override;
    /// Waiting timer for the hydrating sheet: after 1.5 s the sheet is ready to peel.
    void addBiaoAction() override;

    MaskToolView* getMaskToolView() const { return toolView_; }
    bool getEyeClosed() const { return eyesClosed_; }
    /// The child of the UI's "face" with that name, or null.
    ge::Node* getFaceChild(const std::string& name) override;
    ge::Node* getUINode() override { return BaseView::getUINode(); }

    MaskView() = default;

  private:
    void addToolBar();
    void blankLayerAfterFade(const std::string& layer, const std::string& picture);
    void peelSheet(ge::Node* sheet);
    void peelPatch(ge::Node* patch, const char* darkCircle);
    bool claimPatch(ge::Node* patch, const ge::Vec2& location);

    MaskToolView* toolView_ = nullptr;
    bool eyesClosed_ = false;
};

}  // namespace vg
