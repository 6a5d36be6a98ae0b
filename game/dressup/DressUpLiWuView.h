#pragma once
// The gift box between a category and its item list: three boxes rise, shuffle, and wait for
// a tap; the chosen box moves to the centre, opens, every item picture of the category bursts
// out, and the list opens with one random item from each quarter (or third) of the catalogue.
// Which box is tapped makes no difference. Busy while anything moves: taps are ignored.
#include <vector>

#include "game/dressup/DressUpType.h"
#include "game/shell/BaseView.h"

namespace vg {

class DressUpLiWuView : public BaseView {
  public:
    GE_CREATE(DressUpLiWuView)
    void onRun() override;
    bool onTouchBegan(ge::Touch* touch, ge::Event* event) override;
    void onTouchEnded(ge::Touch* touch, ge::Event* event) override;

    /// The shell-game shuffle; clears busy when the boxes stand still.
    void addHuHuanAction();
    /// Box `box` (1..3) slides to x = 384, the others drop away.
    void addLiWuAction(int box);
    /// Opens box `box`, bursts the pictures and hands the items to the screen.
    void addOpenLiWu(int box);

    virtual bool getBusy() const { return busy_; }
    virtual void setBusy(bool busy) { busy_ = busy; }
    /// The four offered items of a category: one per quarter of 16, else one per third of 12.
    static std::vector<int> drawItems(int type);

  private:
    ge::Node* getBox(int box);
    void openLooks(ge::Node* box);
    void addFlyPictures(ge::Node* box, int type);
    void onBurst(ge::Node* box);
    void onHandOver(int type, const std::vector<int>& items);

    bool busy_ = true;
};

}  // namespace vg
