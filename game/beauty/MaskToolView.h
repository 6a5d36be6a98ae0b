#pragma once
// The skin-care tool bar: six pages, thirteen tools pulled out of the bar. Painting tools
// stroke the face's layers, the others place, wash off or pluck. Picking up every tool at
// least once completes the step.
#include <array>

#include "game/beauty/MaskToolTable.h"
#include "game/tools/MoveToolView.h"

namespace vg {

class MaskFace;
struct MASK_TOOL;

class MaskToolView : public MoveToolView {
  public:
    GE_CREATE(MaskToolView)

    void onRun() override;
    bool onToolDropBegan(ge::Touch* touch) override;
    void onToolDropMoved(ge::Touch* touch) override;
    void onToolDropEnded(ge::Touch* touch) override;
    void onToolClick(ge::Touch* touch) override;
    /// Every page turn blanks the four painted layers.
    void onDecodePage() override;
    /// Completes the step once all thirteen tools have been picked up.
    void onDecodeEnd();

    static constexpr int kToolCount = kMaskToolCount;
    bool getToolUsed(int index) const { return used_[index]; }

    MaskToolView();

  protected:
    void onExit() override;

  private:
    /// The screen the bar works on (its parent).
    MaskFace* getMaskView();
    ge::Node* getFace(const char* name);
    ge::Node* getPageNode(const char* page, const char* name);
    void addCopyExtras(int index);
    void addCleanserExtras(ge::Sprite* copy, int tag);
    void addCopyParticle(const std::string& file, float kx, float ky, int z);
    ge::Vec2 brushPoint(const MASK_TOOL& tool, const ge::Vec2& touch);
    void paint(const char* layer, const ge::Vec2& point, const std::string& start,
               const std::string& source, int type, bool rub);
    void workTool(int index, const ge::Vec2& point, const ge::Vec2& touch);
    void workHands(const ge::Vec2& point);
    void workSlices(const ge::Vec2& point, const ge::Vec2& touch);
    void workSecondSpray(const ge::Vec2& point);
    void washSlice(ge::Node* slice);
    void workSheet(const ge::Vec2& point);
    void workPatches(const ge::Vec2& point);
    void workTweezers(const ge::Vec2& point);
    bool placeOn(ge::Node* slot, const ge::Vec2& point);
    void hideCopy();

    std::array<bool, kToolCount> used_{};
};

}  // namespace vg
