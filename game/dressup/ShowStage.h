#pragma once
// What the show stage's backdrop list, vote and photo mode need of the stage they lie on.
// The stage makes them, so they know it only as this and never include it.
#include "engine/Node.h"

namespace vg {

class ShowStage {
  public:
    /// Backdrop n.
    virtual void addBg(int n) = 0;
    /// A character of the UI node: "girl", "nan" or "nv" (or the spotlights).
    virtual ge::Node* getStageNode(const char* name) = 0;
    /// A button of the bottom bar, or null.
    virtual ge::Node* getBarButton(const char* name) = 0;
    /// The vote or the photo mode was left: the bar comes back and its photo button rises.
    virtual void onPopupClosed() = 0;
    virtual ge::Node* getUINode() = 0;
    virtual ge::Node* getUIBgNode() = 0;

  protected:
    ShowStage() = default;
    ShowStage(const ShowStage&) = default;
    ShowStage& operator=(const ShowStage&) = default;
    ~ShowStage() = default;
};

}  // namespace vg
