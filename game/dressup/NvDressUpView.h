#pragma once
// Dress-up screen of the second girl (she wears the face captured on her makeup screen).
#include "game/dressup/DressUp.h"

namespace vg {

class NvDressUpView : public DressUp {
  public:
    GE_CREATE(NvDressUpView)
    void onRun() override;
    void addList(DRESSUP_TYPE type, std::vector<int> items) override;
    const DRESSUP_SCREEN& getScreen() const override;

  protected:
    ToolView* createToolView() override;
    ToolView* createListView() override;
};

}  // namespace vg
