#pragma once
// What the makeup brush bar and the item cells need of the screen they work on. The
// screen builds them, so they know it only as this and never include it.
#include <string>

#include "engine/Sprite.h"
#include "game/beauty/MakeUpTable.h"

namespace vg {

class MakeUpToolView;

class MakeUpFace {
  public:
    /// Shows the item list of that kind (kind 1 hides the strip).
    virtual void onAddList(MAKEUP_LIST kind) = 0;
    /// The painted layer of that name, or null.
    virtual ge::Sprite* getLayer(const std::string& name) = 0;
    /// Shows the layer's starting picture again and undoes all painting on it.
    virtual void resetLayer(const MAKEUP_LAYER& layer) = 0;
    /// Applies a pick from one of the girl's own look lists; false for any other style.
    virtual bool pickLook(int style, int n) = 0;
    virtual MakeUpToolView* getMakeUpToolView() const = 0;

  protected:
    MakeUpFace() = default;
    MakeUpFace(const MakeUpFace&) = default;
    MakeUpFace& operator=(const MakeUpFace&) = default;
    ~MakeUpFace() = default;
};

}  // namespace vg
