#pragma once
// The makeup brush bar: six pages; pulling a brush out opens its item list and paints its
// layer of the face, tapping a tool opens its list.
#include <string>

#include "game/beauty/MakeUpTable.h"
#include "game/tools/MoveToolView.h"

namespace vg {

class MakeUpGirl;
class MakeUpFace;

class MakeUpToolView : public MoveToolView {
  public:
    GE_CREATE(MakeUpToolView)

    void onRun() override;
    bool onToolDropBegan(ge::Touch* touch) override;
    void onToolDropMoved(ge::Touch* touch) override;
    void onToolDropEnded(ge::Touch* touch) override;
    void onToolClick(ge::Touch* touch) override;
    void onDecodePage() override;

    // Brush tips showing the chosen colour or style.
    void addMeiBi1();
    void addMeiBi2();
    void addMeiBi3();
    void addJieMao1();
    void addJieMao2();
    void addJieMao3();
    void addYanYing();
    void addYanXian();
    void addSaiHong();
    void addKouHong();
    /// The tip of the brush that serves that list kind.
    void updateTip(int listKind);

    MakeUpToolView();

  protected:
    explicit MakeUpToolView(const MakeUpGirl* girl);
    void onExit() override;

  private:
    /// The screen the bar works on (its parent).
    MakeUpFace* getMakeUpView();
    ge::Node* getBrushNode(const MAKEUP_BRUSH& brush);
    void openList(int kind);
    ge::Vec2 brushPoint(const MAKEUP_BRUSH& brush, const ge::Vec2& touch);

    const MakeUpGirl* girl_;
};

}  // namespace vg
