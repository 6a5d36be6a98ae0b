#pragma once
// What the skin-care tool bar needs of the screen it works on. The screen builds the bar,
// so the bar knows it only as this and never includes it.
#include <string>

#include "engine/Node.h"

namespace vg {

class MaskFace {
  public:
    /// The screen's UI layout (the face and the slots are its children), or null.
    virtual ge::Node* getUINode() = 0;
    /// The child of the UI's "face" with that name, or null.
    virtual ge::Node* getFaceChild(const std::string& name) = 0;
    virtual void onCloseEye(bool closed) = 0;
    /// Patting hands: the toner soaks in.
    virtual void addShouAction() = 0;
    /// The hydrating sheet starts its waiting time.
    virtual void addBiaoAction() = 0;

  protected:
    MaskFace() = default;
    MaskFace(const MaskFace&) = default;
    MaskFace& operator=(const MaskFace&) = default;
    ~MaskFace() = default;
};

}  // namespace vg
