#pragma once
// A makeup item cell: picking it stores the choice, updates the girl or the brush tip and
// makes the matching brush hop; the clear cell (number 0) puts the default back and wipes
// the layer's painting.
#include "game/tools/ListIconView.h"

namespace vg {

class MakeUpListIconView : public ListIconView {
  public:
    GE_CREATE(MakeUpListIconView)
    void onClick() override;
    using ListIconView::onClick;
    MakeUpListIconView() = default;
};

}  // namespace vg
