#pragma once
// The makeup views of each girl but the first: the shared screen, brush bar and item strip,
// each made with her MakeUpGirl. The first girl's are MakeUpView, MakeUpToolView,
// MakeUpListView and MakeUpListIconView themselves. A new girl is one row of MakeUpGirl.cpp
// and one line of names here.
#include "game/beauty/MakeUpGirl.h"
#include "game/beauty/MakeUpListIconView.h"
#include "game/beauty/MakeUpListView.h"
#include "game/beauty/MakeUpToolView.h"
#include "game/beauty/MakeUpView.h"

namespace vg {

template <MAKEUP_CHARACTER Who>
class MakeUpToolOf final : public MakeUpToolView {
  public:
    GE_CREATE(MakeUpToolOf)
    MakeUpToolOf() : MakeUpToolView(MakeUpGirlOf<Who>::getInstance()) {}
};

template <MAKEUP_CHARACTER Who>
class MakeUpListOf final : public MakeUpListView {
  public:
    GE_CREATE(MakeUpListOf)
    MakeUpListOf() : MakeUpListView(MakeUpGirlOf<Who>::getInstance()) {}
};

template <MAKEUP_CHARACTER Who>
class MakeUpScreenOf final : public MakeUpView {
  public:
    GE_CREATE(MakeUpScreenOf)
    MakeUpScreenOf() : MakeUpView(MakeUpGirlOf<Who>::getInstance()) {}

  protected:
    MakeUpToolView* createToolView() override { return MakeUpToolOf<Who>::create(); }
    MakeUpListView* createListView() override { return MakeUpListOf<Who>::create(); }
};

// clang-format off
// The girl friend's makeup screen (screen 10); her cells are the first girl's, her strip and
// screen decide what a pick changes.
using NvMakeUpView         = MakeUpScreenOf<MAKEUP_CHARACTER_NV>;
using NvMakeUpToolView     = MakeUpToolOf<MAKEUP_CHARACTER_NV>;
using NvMakeUpListView     = MakeUpListOf<MAKEUP_CHARACTER_NV>;
using NvMakeUpListIconView = MakeUpListIconView;
// clang-format on

}  // namespace vg
