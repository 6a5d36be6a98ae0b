/*
 * Lays cells out along the scroll axis and keeps only those in view inside the container.
 * reloadData reads the count and sizes from the source into starts_ and sizes_, which layout and
 * hit tests then use, so it must run after the source, direction or fill order changes. Each
 * offset change arrives through offsetChanged and updateCells, which moves cells out of view to
 * the free queue and asks the source for the missing ones. Touches are remembered by index and
 * reported as press, release and tap.
 */
#include "engine/TableView.h"

#include <algorithm>
#include <cmath>

#include "engine/Touch.h"

namespace ge {

namespace {
constexpr size_t kMaxFreeCells = 16;
}  // namespace

TableView* TableView::create(TableSource* source, const Size& viewSize) {
    auto* table = new (std::nothrow) TableView();
    if (table && table->initWithViewSize(viewSize)) {
        // The offset changes made during init find no source and show nothing. The table stays
        // empty until reloadData.
        table->setSource(source);
        table->autorelease();
        return table;
    }
    if (table) table->release();
    return nullptr;
}

TableView::~TableView() {
    // Only waiting cells carry a reference of the table's own; cells in used_ belong to the
    // container.
    for (TableCell* cell : free_) cell->release();
}

void TableView::setSource(TableSource* source) {
    source_ = source;
}
void TableView::setTableListener(TableListener* listener) {
    tableListener_ = listener;
    // The same object also receives the plain scroll notices.
    setListener(listener);
}
void TableView::setFillOrder(FillOrder order) {
    fillOrder_ = order;
}

void TableView::reloadData() {
    // setInnerSize below triggers offsetChanged, and this flag keeps updateCells from showing
    // cells before the new offset is set.
    reloading_ = true;
    while (!used_.empty()) recycleCell(used_.size() - 1);
    int count = source_ ? std::max(0, source_->cellCount(this)) : 0;
    bool horizontal = getDirection() == Direction::Horizontal;
    starts_.assign(size_t(count), 0.f);
    sizes_.assign(size_t(count), Size());
    float total = 0.f;
    for (int i = 0; i < count; ++i) {
        Size asked = source_->cellSize(this, i);
        auto sane = [](float v) { return std::isfinite(v) && v > 0.f ? v : 0.f; };
        sizes_[i] = Size(sane(asked.width), sane(asked.height));
        // Running sum: heights 40, 60 and 50 give starts 0, 40 and 100, and a total of 150.
        starts_[i] = total;
        total += horizontal ? sizes_[i].width : sizes_[i].height;
    }
    Size view = getViewSize();
    // Across the scroll axis the content is as large as the view, so there is no room to move that
    // way.
    setInnerSize(horizontal ? Size(total, view.height) : Size(view.width, total));
    // A reload shows the start of the list: the top for top-down vertical tables.
    bool topDown = !horizontal && fillOrder_ == FillOrder::TopDown;
    reloading_ = false;
    // With the flag cleared, this call also fills the view with cells. For 150 of content in a
    // view 100 high, top-down starts at y = -50 and shows 50 to 150 of the container.
    setContentOffset(topDown ? minContainerOffset() : maxContainerOffset());
}

Rect TableView::cellRect(int index) const {
    // The index is not checked, so it must lie between 0 and getCellCount() - 1.
    const Size& size = sizes_[index];
    if (getDirection() == Direction::Horizontal)
        return Rect(starts_[index], 0.f, size.width, size.height);
    float inner = getInnerSize().height;
    // Container y grows upward, so top-down order counts from the top: with 150 of content, start
    // 40 and height 60 give y = 50.
    float y =
        fillOrder_ == FillOrder::TopDown ? inner - starts_[index] - size.height : starts_[index];
    return Rect(0.f, y, size.width, size.height);
}

void TableView::visibleRange(int& first, int& last) const {
    first = last = -1;
    Vec2 offset = getContentOffset();
    Size view = getViewSize();
    // The window seen from the container is the offset negated: -50 puts its lower edge at 50.
    Rect visible(-offset.x, -offset.y, view.width, view.height);
    for (int i = 0; i < getCellCount(); ++i) {
        Rect r = cellRect(i);
        // Strict comparisons leave out a cell that only meets the window's edge.
        bool overlaps = r.getMinX() < visible.getMaxX() && r.getMaxX() > visible.getMinX() &&
                        r.getMinY() < visible.getMaxY() && r.getMaxY() > visible.getMinY();
        if (!overlaps) continue;
        if (first < 0) first = i;
        last = i;
    }
}

void TableView::recycleCell(size_t usedIndex) {
    TableCell* cell = used_[usedIndex];
    used_.erase(used_.begin() + long(usedIndex));
    // Removal may drop the container's reference, so the queue takes its own first.
    cell->retain();
    cell->removeFromParentAndCleanup(true);
    cell->setIndex(-1);
    // Sources that always make fresh cells never dequeue; keep the queue short for them.
    if (free_.size() >= kMaxFreeCells) {
        // The queue is full, so the cell that has waited longest is let go.
        free_.front()->release();
        free_.erase(free_.begin());
    }
    free_.push_back(cell);
}

TableCell* TableView::dequeueCell() {
    if (free_.empty()) return nullptr;
    TableCell* cell = free_.back();
    free_.pop_back();
    cell->autorelease();  // the queue's reference goes to the pool
    return cell;
}

void TableView::showCell(int index) {
    TableCell* cell = source_->cellAt(this, index);
    // A null cell leaves a gap, and the source is asked again at the next update.
    if (!cell) return;
    Rect r = cellRect(index);
    cell->setIndex(index);
    // Only a cell without a size takes the one given for its row; others keep theirs.
    if (cell->getContentSize() == Size()) cell->setContentSize(r.size);
    // A position places the anchor point, so its distance from the corner is added to put the
    // cell's bottom-left on the rectangle's.
    cell->setPosition(r.origin + cell->getAnchorPointInPoints());
    if (cell->getParent() != getContainer()) {
        if (cell->getParent()) cell->removeFromParentAndCleanup(false);
        getContainer()->addChild(cell);
    }
    // The source may return a cell that is already in use; listing it twice would recycle it
    // twice.
    if (std::find(used_.begin(), used_.end(), cell) == used_.end()) used_.push_back(cell);
}

void TableView::updateCells() {
    if (reloading_ || !source_) return;
    int first, last;
    visibleRange(first, last);
    // Goes backward because recycleCell erases from used_, which shifts only entries already
    // visited. This runs before new cells are shown, so the source can reuse the ones just freed.
    // With nothing in view the range is -1 to -1 and all shown cells go.
    for (size_t k = used_.size(); k-- > 0;) {
        int index = used_[k]->getIndex();
        if (index < first || index > last) recycleCell(k);
    }
    for (int i = first; i >= 0 && i <= last; ++i) {
        if (!cellAtIndex(i)) showCell(i);
    }
}

void TableView::offsetChanged() {
    updateCells();
}

TableCell* TableView::cellAtIndex(int index) {
    for (TableCell* cell : used_) {
        if (cell->getIndex() == index) return cell;
    }
    return nullptr;
}

int TableView::indexAtContainerPoint(const Vec2& local) const {
    for (int i = 0; i < getCellCount(); ++i) {
        if (cellRect(i).containsPoint(local)) return i;
    }
    return -1;
}

int TableView::indexAtPoint(const Vec2& world) const {
    // Cells partly outside the window must not react there.
    if (!isTouchInside(world)) return -1;
    return indexAtContainerPoint(getContainer()->convertToNodeSpace(world));
}

bool TableView::onTouchBegan(Touch* touch, Event* event) {
    if (!ScrollView::onTouchBegan(touch, event)) return false;
    // An index is kept, not a pointer, because scrolling may recycle the cell before the touch
    // ends.
    touchedIndex_ = indexAtPoint(touch->getLocation());
    TableCell* cell = cellAtIndex(touchedIndex_);
    if (cell && tableListener_) tableListener_->cellPressed(this, cell);
    return true;
}

void TableView::onTouchEnded(Touch* touch, Event* event) {
    ScrollView::onTouchEnded(touch, event);
    TableCell* cell = cellAtIndex(touchedIndex_);
    // A tap needs a touch that did not drag and that ends over the index it began on.
    bool tap = !isDragging() && indexAtPoint(touch->getLocation()) == touchedIndex_;
    int index = touchedIndex_;
    // Cleared before the listener runs, so its callbacks find no touch pending.
    touchedIndex_ = -1;
    if (!cell || !tableListener_) return;
    tableListener_->cellReleased(this, cell);
    // cellReleased may have reloaded or scrolled the table, so the cell is looked up again before
    // it is reported as tapped.
    if (tap && cellAtIndex(index) == cell) tableListener_->cellTouched(this, cell);
}

void TableView::onTouchCancelled(Touch* touch, Event* event) {
    ScrollView::onTouchCancelled(touch, event);
    TableCell* cell = cellAtIndex(touchedIndex_);
    touchedIndex_ = -1;
    if (cell && tableListener_) tableListener_->cellReleased(this, cell);
}

}  // namespace ge
