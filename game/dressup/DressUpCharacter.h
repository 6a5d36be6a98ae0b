#pragma once
// The dress-up views of each character: the shared screen, category bar, item list and
// progress view, each told which row of DressUpCatalogue to read. The named classes below are
// what the screen table and the rest of the game use; a new character is one row of the
// catalogue and one line of names here.
#include <vector>

#include "game/dressup/DressUp.h"
#include "game/dressup/DressUpBarView.h"
#include "game/dressup/DressUpItemListView.h"
#include "game/dressup/DressUpJinDuView.h"

namespace vg {

template <DRESSUP_CHARACTER Who>
class DressUpJinDuOf final : public DressUpJinDuView {
  public:
    GE_CREATE(DressUpJinDuOf)
    const char* getLayoutFile() const override {
        return DressUpCatalogue::getScreen(Who).progressLayout;
    }
};

template <DRESSUP_CHARACTER Who>
class DressUpBarOf final : public DressUpBarView {
  public:
    GE_CREATE(DressUpBarOf)
    const DRESSUP_SCREEN& getScreen() const override { return DressUpCatalogue::getScreen(Who); }
};

template <DRESSUP_CHARACTER Who>
class DressUpItemListOf final : public DressUpItemListView {
  public:
    GE_CREATE(DressUpItemListOf)
    const DRESSUP_SCREEN& getScreen() const override { return DressUpCatalogue::getScreen(Who); }
};

// Not final: tests put their own bars on a screen.
template <DRESSUP_CHARACTER Who>
class DressUpScreenOf : public DressUp {
  public:
    GE_CREATE(DressUpScreenOf)
    void onRun() override { onRunScreen(); }
    void addList(DRESSUP_TYPE type, std::vector<int> items) override { showList(type, items); }
    const DRESSUP_SCREEN& getScreen() const override { return DressUpCatalogue::getScreen(Who); }

  protected:
    ToolView* createToolView() override { return DressUpBarOf<Who>::create(); }
    ToolView* createListView() override { return DressUpItemListOf<Who>::create(); }
    BaseView* createJinDuView() override { return DressUpJinDuOf<Who>::create(); }
};

// clang-format off
// The girl (screen 7: she wears the face captured on the makeup screen).
using DressUpView         = DressUpScreenOf<DRESSUP_CHARACTER_GIRL>;
using DressUpToolView     = DressUpBarOf<DRESSUP_CHARACTER_GIRL>;
using DressUpListView     = DressUpItemListOf<DRESSUP_CHARACTER_GIRL>;
// The boy (six categories and no captured face).
using NanDressUpView      = DressUpScreenOf<DRESSUP_CHARACTER_NAN>;
using NanDressUpToolView  = DressUpBarOf<DRESSUP_CHARACTER_NAN>;
using NanDressUpListView  = DressUpItemListOf<DRESSUP_CHARACTER_NAN>;
using DressUpJinDuNanView = DressUpJinDuOf<DRESSUP_CHARACTER_NAN>;
// The girl friend (she wears the face captured on her makeup screen).
using NvDressUpView       = DressUpScreenOf<DRESSUP_CHARACTER_NV>;
using NvDressUpToolView   = DressUpBarOf<DRESSUP_CHARACTER_NV>;
using NvDressUpListView   = DressUpItemListOf<DRESSUP_CHARACTER_NV>;
using DressUpJinDuNvView  = DressUpJinDuOf<DRESSUP_CHARACTER_NV>;
// clang-format on

}  // namespace vg
