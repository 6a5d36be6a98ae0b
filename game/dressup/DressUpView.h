#pragma once
// Dress-up screen of the girl (screen 7: she wears the face captured on the makeup screen).
#include "game/dressup/DressUp.h"

namespace vg {

class DressUpView : public DressUp {
  public:
    GE_CREATE(DressUpView)
    void onRun() override;
    void addList(DRESSUP_TYPE type, std::vector<int> items) override;
    const DRESSUP_SCREEN& getScreen() const override;

  protected:
    ToolView* createToolView() override;
    ToolView* createListView() override;
};

}  // namespace vg
