#pragma once
// A scrolling strip of item cells inside the layout's "quyu" area, sliding in beside the
// play area. Taps select a cell or open the unlock offer of a locked one.
#include <vector>

#include "engine/TableView.h"
#include "game/tools/DropView.h"
#include "game/tools/ListIconView.h"

namespace ge {
class EventListenerTouchOneByOne;
}

namespace vg {

enum LIST_DIRECTION {
    LIST_VERTICAL = 1,    ///< scrolls up and down
    LIST_HORIZONTAL = 2,  ///< scrolls left and right
};

class ListView : public DropView, public ge::TableSource, public ge::TableListener {
  public:
    GE_CREATE(ListView)

    virtual void onDropListBegan(ge::Touch* touch);
    virtual void onDropListMoved(ge::Touch* touch);
    virtual void onDropListEnded(ge::Touch* touch);
    // Table callbacks.
    void scrolled(ge::ScrollView* view) override;
    virtual void scrollViewDidZoom(ge::ScrollView* view);
    ge::Size cellSize(ge::TableView* table, int index) override;
    ge::TableCell* cellAt(ge::TableView* table, int index) override;
    int cellCount(ge::TableView* table) override;
    void cellTouched(ge::TableView* table, ge::TableCell* cell) override;
    virtual bool getIsDroped();
    virtual void setIsDroped(bool on);

    bool onTouchBegan(ge::Touch* touch, ge::Event* event) override;
    void onTouchMoved(ge::Touch* touch, ge::Event* event) override;
    void onTouchEnded(ge::Touch* touch, ge::Event* event) override;

    /// Replaces the table and its cells. The caller retains each icon once; the strip takes
    /// that reference over and releases it when refilled or when it leaves the stage.
    void addIconView(std::vector<ListIconView*>* icons, LIST_DIRECTION direction);
    /// Slides the strip in or out.
    void onListVisible(bool show);
    /// Its window fit: the strip shown where its layout is fitted, or hidden beside it.
    void fitList();
    /// Reload and a 0.5 s scroll preview.
    void onRunEndSlideStart();
    void onRunStartSlideEnd();
    ge::Vec2 getListMinContentOffset();
    ge::Size getIconSize(long index);

    ge::TableView* getTableView() const { return table_; }
    const std::vector<ListIconView*>& getIcons() const { return icons_; }
    LIST_DIRECTION getDirection() const { return direction_; }

    ListView() = default;

  protected:
    ~ListView() override;
    void onEnter() override;
    void onExit() override;

  private:
    void releaseIcons();
    ge::Node* getQuYu();
    ge::Vec2 getHiddenPosition();
    bool isPulledAcross(const ge::Vec2& location);
    void selectIcon(ListIconView* icon);

    ge::TableView* table_ = nullptr;
    std::vector<ListIconView*> icons_;
    LIST_DIRECTION direction_ = LIST_VERTICAL;
    ge::Vec2 shownPosition_;
    bool placed_ = false;
    bool listShown_ = false;
    ge::Vec2 touchStart_;
    ListIconView* touchedIcon_ = nullptr;
    bool dragging_ = false;
    bool isDroped_ = false;
    ge::EventListenerTouchOneByOne* listener_ = nullptr;
};

}  // namespace vg
