#pragma once
// Dress-up screen of the boy (six categories and no captured face).
#include "game/dressup/DressUp.h"

namespace vg {

class NanDressUpView : public DressUp {
  public:
    GE_CREATE(NanDressUpView)
    void onRun() override;
    void addList(DRESSUP_TYPE type, std::vector<int> items) override;
    const DRESSUP_SCREEN& getScreen() const override;

  protected:
    ToolView* createToolView() override;
    ToolView* createListView() override;
};

}  // namespace vg
