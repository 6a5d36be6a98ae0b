#pragma once
// The show stage: the girl beside her partner in everything chosen so far, a backdrop list,
// the vote and the photo mode. A short tap on a character mirrors it.
#include "game/dressup/SaveFaceView.h"
#include "game/dressup/ShowStage.h"

namespace vg {

class ShowToolView;
class ShowListView;

class ShowView : public SaveFaceView, public ShowStage {
  public:
    GE_CREATE(ShowView)
    void onRun() override;
    /// Backdrop n: "ss_7/ss_changjing" + n + ".jpg".
    void addBg(int n) override;
    bool onTouchBegan(ge::Touch* touch, ge::Event* event) override;
    void onTouchMoved(ge::Touch* touch, ge::Event* event) override;
    void onTouchEnded(ge::Touch* touch, ge::Event* event) override;

    virtual ShowToolView* getToolView() const { return toolView_; }
    virtual ShowListView* getListView() const { return listView_; }
    /// A character of the UI node: "girl", "nan" or "nv" (or the spotlights).
    ge::Node* getStageNode(const char* name) override;
    ge::Node* getBarButton(const char* name) override;
    void onPopupClosed() override;
    ge::Node* getUINode() override { return SaveFaceView::getUINode(); }
    ge::Node* getUIBgNode() override { return SaveFaceView::getUIBgNode(); }

    /// The farthest a tap may travel, per axis, and still mirror a character.
    static constexpr int kTapSlop = 10;

  private:
    void dressGirl();
    void dressPartner();

    ge::Vec2 touchStart_;
    ShowToolView* toolView_ = nullptr;
    ShowListView* listView_ = nullptr;
};

}  // namespace vg
