#pragma once
// Screen 4, the level map: six levels, a jumping flag on the last chosen one.
#include "game/shell/BaseView.h"

namespace vg {

class MapView : public BaseView {
  public:
    GE_CREATE(MapView)
    void onRun() override;
    /// Moves the flag to the current level and starts its jumping.
    void addCurrentMap();
    /// A level or step node was chosen.
    void onSeleteScene(ge::Node* node);
    bool onTouchBegan(ge::Touch* touch, ge::Event* event) override;
    void onTouchEnded(ge::Touch* touch, ge::Event* event) override;
    MapView() = default;

  private:
    ge::Node* findLevelNode(const char* name, int tag);
};

}  // namespace vg
