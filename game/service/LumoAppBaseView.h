#pragma once
// The base of the cross-promotion views: fills slot containers with apps and their icons,
// and slides popups in and out. Slots are children of a container, each with a sprite
// "icon" and a text "name"; a filled slot carries the app id as its tag.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "game/shell/SUIADView.h"

namespace ge {
class Sprite;
}

namespace vg {

class LumoAppBaseView : public SUIADView {
  public:
    GE_CREATE(LumoAppBaseView)
    /// Fills the container's slots; waits for (or asks for) the list when there is none.
    virtual void addApp(ge::Node* container, bool random, int start);
    /// Shows app `id`'s icon in the slot, or a spinner while it downloads.
    virtual void addAppPng(ge::Node* slot, int id);
    /// Slides in from the left over 0.3 s; touches are ignored until it has arrived.
    virtual void addComeAction();
    /// Slides out to the left over 0.3 s and leaves its parent.
    virtual void addExitAction();

    /// Which list entries fill `slots` slots out of `count` apps (indices into the list).
    static std::vector<int> chooseAppIndices(int count, int slots, bool random, int start);

    LumoAppBaseView() = default;

  protected:
    /// The first visible slot of the container with a child under the world point.
    ge::Node* getClickSlot(ge::Node* container, const ge::Vec2& point);
    /// Touches count only once the slide-in is over.
    bool isSettled() const { return getOpacity() == 255; }
    /// A spinner named "loader_view" at `at` in the parent, turning until it is removed.
    static ge::Sprite* addSpinner(ge::Node* parent, const ge::Vec2& at, float scale,
                                  uint8_t opacity);
    /// Popups hide the banner while they are on the stage.
    void hideBannerForPopup();
    void restoreBannerAfterPopup();

  private:
    void retryAddApp(ge::Node* container);
    void fillSlot(ge::Node* slot, int id);
    void addLoader(ge::Node* slot);
    void setIcon(ge::Node* slot, ge::Node* icon, int id);

    bool bannerWasVisible_ = false;
    /// The X scale each icon had in its layout, so re-filling a slot keeps its size.
    std::unordered_map<ge::Node*, float> iconScales_;
};

}  // namespace vg
