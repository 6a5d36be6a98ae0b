/*
 * Runs a table against a source that records each question, so the tests see which rows it asks
 * about as well as what it shows. A reload asks for the count and every size, lays the rows out
 * from the top, and requests cells only for rows in view. Scrolling then recycles cells that left
 * the view, and touches sent through the event dispatcher come back to the same object as its
 * listener. World, view and content coordinates differ: the view sits at (50, 50) and its content
 * is shifted by the offset.
 */
#include "engine/TableView.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"

namespace {

// Ten rows of 30 points in a 100 x 100 view; records every question.
class RecordingSource : public ge::TableSource, public ge::TableListener {
  public:
    ge::Size cellSize(ge::TableView*, int index) override {
        sizeAsked.push_back(index);
        return ge::Size(100, 30);
    }
    // Asks for a recycled cell first and creates one only when none is waiting. The set holds
    // distinct cells, so a cell used again twice counts once.
    ge::TableCell* cellAt(ge::TableView* table, int index) override {
        cellAsked.push_back(index);
        ge::TableCell* cell = table->dequeueCell();
        if (cell)
            reused.insert(cell);
        else
            cell = ge::TableCell::create();
        return cell;
    }
    int cellCount(ge::TableView*) override {
        ++countAsked;
        return count;
    }
    void cellTouched(ge::TableView*, ge::TableCell* cell) override {
        touched.push_back(cell->getIndex());
    }
    void scrolled(ge::ScrollView*) override { ++scrolls; }

    // A test may change this, but the table learns of it only at the next reloadData.
    int count = 10;
    int countAsked = 0;
    int scrolls = 0;
    std::vector<int> sizeAsked, cellAsked, touched;
    std::set<ge::TableCell*> reused;
};

class TableViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene_ = ge::Scene::create();
        ge::Director::getInstance()->runWithScene(scene_);
        table_ = ge::TableView::create(&source_, ge::Size(100, 100));
        table_->setTableListener(&source_);
        table_->setPosition(50, 50);
        scene_->addChild(table_);
        // The recorded questions come from this call: the first test expects a single count
        // request, so creating the table and setting its listener ask nothing.
        table_->reloadData();
    }
    void TearDown() override { ge::Director::getInstance()->reset(); }

    // A row counts as shown when the table has a live cell for it; other indexes give null.
    std::vector<int> shownIndexes() {
        std::vector<int> shown;
        for (int i = 0; i < source_.count; ++i) {
            if (table_->cellAtIndex(i)) shown.push_back(i);
        }
        return shown;
    }
    // All three events carry the same touch id, so they form one gesture. A move is sent even when
    // both points are equal.
    void tap(const ge::Vec2& at, const ge::Vec2& to) {
        ge::EventDispatcher* events = ge::Director::getInstance()->getEventDispatcher();
        events->dispatchTouchBegan(1, at);
        events->dispatchTouchMoved(1, to);
        events->dispatchTouchEnded(1, to);
    }

    // The table holds this object's address. TearDown resets the director while the fixture's
    // members still exist.
    RecordingSource source_;
    ge::Scene* scene_ = nullptr;
    ge::TableView* table_ = nullptr;
};

TEST_F(TableViewTest, AsksItsSourceAndFillsTopDown) {
    EXPECT_EQ(source_.countAsked, 1);
    EXPECT_EQ(source_.sizeAsked, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Offset -200 shows content heights 200 to 300. Row 3 spans 180 to 210 and is partly visible,
    // so it gets a cell as well.
    EXPECT_EQ(source_.cellAsked, (std::vector<int>{0, 1, 2, 3})) << "only cells in view";
    EXPECT_EQ(table_->getInnerSize(), ge::Size(100, 300));
    EXPECT_EQ(table_->getContentOffset(), ge::Vec2(0, -200));
    // Cell 0 sits at the top of the content, cell 1 below it.
    EXPECT_EQ(table_->cellAtIndex(0)->getPosition(), ge::Vec2(0, 270));
    EXPECT_EQ(table_->cellAtIndex(1)->getPosition(), ge::Vec2(0, 240));
    // World height 145 less the view's 50 is 95, and plus 200 of offset is 295, inside row 0 (270
    // to 300). Height 95 becomes 245, inside row 1.
    EXPECT_EQ(table_->indexAtPoint(ge::Vec2(60, 145)), 0);
    EXPECT_EQ(table_->indexAtPoint(ge::Vec2(60, 95)), 1);
    EXPECT_EQ(table_->indexAtPoint(ge::Vec2(10, 95)), -1) << "outside the view";
}

TEST_F(TableViewTest, ScrollingReusesCellsThatLeftTheView) {
    source_.cellAsked.clear();
    table_->setContentOffset(ge::Vec2(0, -140));  // 60 points further down the list
    // Heights 140 to 240 are now in view. Row 1 begins at 240 and only touches the edge, so it
    // leaves with row 0, and their two cells serve rows 4 and 5.
    EXPECT_EQ(shownIndexes(), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(source_.cellAsked, (std::vector<int>{4, 5}));
    EXPECT_EQ(source_.reused.size(), 2u);
    EXPECT_EQ(table_->getContainer()->getChildrenCount(), 4u);
    EXPECT_GT(source_.scrolls, 0);

    source_.count = 2;
    table_->reloadData();
    EXPECT_EQ(shownIndexes(), (std::vector<int>{0, 1}));
    EXPECT_EQ(table_->getInnerSize(), ge::Size(100, 60));
    EXPECT_EQ(table_->getContainer()->getChildrenCount(), 2u);
    // Short content stays pinned to the top of the view.
    EXPECT_EQ(table_->cellAtIndex(0)->convertToWorldSpace(ge::Vec2()), ge::Vec2(50, 120));
}

TEST_F(TableViewTest, BadCellSizesCountAsEmpty) {
    class Odd : public RecordingSource {
        ge::Size cellSize(ge::TableView*, int index) override {
            // NaN and a negative height both count as zero, leaving nine rows of 30, or 270. World
            // height 95 then maps to 45 + 170 = 215, inside row 2 (210 to 240).
            return index == 1 ? ge::Size(NAN, -50) : ge::Size(100, 30);
        }
    } odd;
    table_->setSource(&odd);
    table_->reloadData();
    EXPECT_EQ(table_->getInnerSize(), ge::Size(100, 270));
    EXPECT_EQ(table_->getContentOffset(), ge::Vec2(0, -170));
    EXPECT_EQ(table_->indexAtPoint(ge::Vec2(60, 95)), 2) << "row 1 takes no room";
}

TEST_F(TableViewTest, ATapReportsTheCellAndADragDoesNot) {
    tap(ge::Vec2(60, 95), ge::Vec2(61, 96));  // inside cell 1, a small wobble
    EXPECT_EQ(source_.touched, (std::vector<int>{1}));
    EXPECT_FALSE(table_->isDragging());

    ge::Vec2 before = table_->getContentOffset();
    // Moving 40 points turns the touch into a drag, taking the offset from -200 to -160, within
    // its limits. The dragging flag still reads true after the touch has ended.
    tap(ge::Vec2(60, 95), ge::Vec2(60, 135));
    EXPECT_EQ(source_.touched.size(), 1u) << "a drag is no tap";
    EXPECT_TRUE(table_->isDragging());
    EXPECT_EQ(table_->getContentOffset(), before + ge::Vec2(0, 40));

    tap(ge::Vec2(10, 95), ge::Vec2(10, 95));  // outside: not claimed
    EXPECT_EQ(source_.touched.size(), 1u);
}

}  // namespace
