#pragma once
// Drag engine: a floating copy of the picked node rides the effect layer under the finger
// (optionally with a fading trail) and flies home when the finger lifts.
#include <memory>
#include <string>

#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "game/shell/BaseView.h"

namespace ge {
class RibbonTrail;
}

namespace vg {

class DropView : public BaseView {
  public:
    GE_CREATE(DropView)

    virtual ge::Node* getDropNode();
    virtual void setDropNode(ge::Node* node);
    virtual ge::Sprite* getDropingView();
    virtual void setDropingView(ge::Sprite* view);

    /// Starts dragging the drop node (set it first). imageName: "" copies the node and its
    /// children, "reader" deep-copies a composite node, anything else is a picture file.
    void onDropBegin(ge::Touch* touch, const std::string& imageName, bool showSource, float angle,
                     float scale, bool withTrail);
    void onDropMove(ge::Touch* touch);
    /// The copy flies back to the drop node and disappears.
    void onDropEnd(ge::Touch* touch);
    /// A detached copy of one node, for the floating copy.
    ge::Node* addReaderDropView(ge::Node* node);

    DropView() = default;

  protected:
    ~DropView() override;
    void onExit() override;

  private:
    ge::Sprite* buildDropCopy(const std::string& imageName);
    ge::Sprite* buildPlainCopy();
    ge::Sprite* buildReaderCopy();
    void startTrail();
    void removeTrail();
    void finishReturn(ge::Sprite* copy, ge::Node* node);
    void showDropNodeShadow(bool visible);

    ge::Node* dropNode_ = nullptr;
    ge::Sprite* dropingView_ = nullptr;                     // retained while we point at it
    ge::RibbonTrail* trail_ = nullptr;                      // retained while we point at it
    std::shared_ptr<int> life_ = std::make_shared<int>(0);  // lets late call-backs see we are gone
};

}  // namespace vg
