/*
 * Builds the row of item cells for the list kind asked for and remembers that kind. The kind is
 * looked up in MakeUpTable, the girl supplies the folder and lock name, and the finished cells go
 * to the base strip as one batch. A kind without a row hides the strip instead.
 */
#include "game/beauty/MakeUpListView.h"

#include <vector>

#include "game/beauty/MakeUpGirl.h"
#include "game/beauty/MakeUpListIconView.h"
#include "game/shell/ReaderManager.h"

namespace vg {

MakeUpListView::MakeUpListView() : girl_(MakeUpFirstGirl::getInstance()) {}

void MakeUpListView::onRun() {
    ge::Node* ui =
        ReaderManager::getNodeFromStudio("list.csb", ALIGN_RIGHT_BOTTOM, SCALE_SMALL, 768, 1024);
    if (ui) {
        addChild(ui);
        setUINode(ui);
    }
    setIsDroped(false);
}

// The strip keeps one reference on each of its cells.
ListIconView* MakeUpListView::makeCell(int kind, int n, const std::string& picture,
                                       const std::string& lock) {
    MakeUpListIconView* cell = MakeUpListIconView::create();
    if (!cell) return nullptr;
    cell->setIconNum(n);
    cell->setIconStyle(kind);
    cell->setListView(this);
    cell->setIconName(lock);
    cell->addFile(picture, 1);
    cell->retain();
    return cell;
}

void MakeUpListView::onAddList(MAKEUP_LIST kind) {
    if (kind == kind_) return;
    // Recorded before the lookup, so a request that hides the strip also replaces the old kind and
    // the same list can be opened again afterwards.
    kind_ = kind;
    const MAKEUP_LIST_ROW* row = MakeUpTable::findList(kind);
    if (!row) {
        onListVisible(false);
        return;
    }
    std::string lock = girl_->getLockName(*row);
    std::vector<ListIconView*> cells;
    if (ListIconView* clear = makeCell(kind, 0, "clear.png", lock)) cells.push_back(clear);
    std::string prefix = girl_->getListFolder() + row->picture;
    // Item numbers start at 1 because 0 is the clear cell: a count of 12 gives thirteen cells,
    // numbered 0 to 12.
    for (int n = 1; n <= row->count; ++n)
        if (ListIconView* cell = makeCell(kind, n, prefix + std::to_string(n) + ".png", lock))
            cells.push_back(cell);
    addIconView(&cells, LIST_VERTICAL);
    onListVisible(true);
    onRunEndSlideStart();
}

}  // namespace vg
