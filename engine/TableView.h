#pragma once
// A scroll view whose container is filled with cells asked from a source; cells scrolled
// out of view are reused.
#include <vector>

#include "engine/ScrollView.h"

namespace ge {

class TableView;

class TableCell : public Node {
  public:
    GE_CREATE(TableCell)
    int getIndex() const { return index_; }
    void setIndex(int index) { index_ = index; }
    const char* getTypeName() const override { return "tablecell"; }

  private:
    int index_ = -1;
};

class TableSource {
  public:
    virtual ~TableSource() = default;
    virtual Size cellSize(TableView* table, int index) = 0;
    /// A cell for `index`: reuse table->dequeueCell() when it gives one.
    virtual TableCell* cellAt(TableView* table, int index) = 0;
    virtual int cellCount(TableView* table) = 0;
};

class TableListener : public ScrollListener {
  public:
    /// A tap (not a scroll) ended on this cell.
    virtual void cellTouched(TableView* /*table*/, TableCell* /*cell*/) {}
    virtual void cellPressed(TableView* /*table*/, TableCell* /*cell*/) {}
    virtual void cellReleased(TableView* /*table*/, TableCell* /*cell*/) {}
};

class TableView : public ScrollView {
  public:
    enum class FillOrder { TopDown, BottomUp };
    static TableView* create(TableSource* source, const Size& viewSize);
    void setSource(TableSource* source);
    void setTableListener(TableListener* listener);
    void setFillOrder(FillOrder order);
    /// Asks the source again for every cell and lays them out.
    void reloadData();
    /// A cell that scrolled out of view, or null.
    TableCell* dequeueCell();
    /// The cell shown for `index`, or null when it is not in view.
    TableCell* cellAtIndex(int index);
    /// The index under a world point, or -1.
    int indexAtPoint(const Vec2& world) const;

    int getCellCount() const { return int(starts_.size()); }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    const char* getTypeName() const override { return "tableview"; }

    TableView() = default;

  protected:
    ~TableView() override;
    void offsetChanged() override;

  private:
    /// Cell `index`'s rectangle in the container.
    Rect cellRect(int index) const;
    /// The first and last index touching the visible part of the container (-1 when none).
    void visibleRange(int& first, int& last) const;
    void recycleCell(size_t usedIndex);
    void showCell(int index);
    void updateCells();
    int indexAtContainerPoint(const Vec2& local) const;

    TableSource* source_ = nullptr;
    TableListener* tableListener_ = nullptr;
    FillOrder fillOrder_ = FillOrder::TopDown;
    std::vector<float> starts_;  ///< leading edge of each cell along the scroll axis
    std::vector<Size> sizes_;
    std::vector<TableCell*> used_;  ///< in the container
    std::vector<TableCell*> free_;  ///< retained, waiting for reuse
    int touchedIndex_ = -1;
    bool reloading_ = false;
};

}  // namespace ge
