/*
 * Tests a table view that creates cells only for the rows in sight and recycles those that leave.
 * One object serves as data source and delegate: it builds or reuses cells on request and logs
 * each callback as text. A test calls make first, which builds the table, loads it and clears the
 * log, and then scrolls, reloads, edits or touches the table. The checks compare the indices in
 * use, the cells' positions and the log. With 20 rows of 50 points in a 200-point window, offsets
 * run from -800 to 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/extension/TableView.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "testing/Harness.h"
#include "testing/ScreenQueries.h"

using namespace engine;
using namespace engine::extension;

namespace {

// Twenty rows of 50 points, each a cell with a label "row i"; cells come from the free list when
// it has one.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    Size tableCellSizeForIndex(TableView*, ssize_t) override { return cell; }
    ssize_t numberOfCellsInTableView(TableView*) override { return count; }
    TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) override {
        // A null result means that the free list is empty, and a new cell is made only then. This
        // keeps made equal to the cells in use plus the free ones, as long as no test dequeues
        // cells itself.
        TableViewCell* c = table->dequeueCell();
        if (c) {
            ++reused;
            // A recycled cell still carries the label of its former row. Without this the labels
            // would pile up, and a later test expects exactly one child.
            c->removeAllChildren();
        } else {
            c = TableViewCell::create();
            ++made;
        }
        Label* label = Label::createWithSystemFont("row " + std::to_string(idx), "Arial", 16);
        label->setPosition(Vec2(cell.width / 2.f, cell.height / 2.f));
        c->addChild(label);
        return c;
    }
    void tableCellTouched(TableView*, TableViewCell* c) override { calls.push_back("touched " + idx(c)); }
    void tableCellHighlight(TableView*, TableViewCell* c) override { calls.push_back("highlight " + idx(c)); }
    void tableCellUnhighlight(TableView*, TableViewCell* c) override { calls.push_back("unhighlight " + idx(c)); }
    void tableCellWillRecycle(TableView*, TableViewCell* c) override {
        calls.push_back("recycle " + idx(c));
        EXPECT_NE(c->getParent(), nullptr) << "told while the cell is still in the table";
    }
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }

    // Reads the index at the moment of the call. It has to be turned into text then, because a
    // recycled cell loses its index and may come back as another row.
    static std::string idx(const TableViewCell* c) { return std::to_string(c->getIdx()); }

    // The table asks for this number and does not store its own, so a test must change it before
    // it reloads, inserts or removes.
    ssize_t count = 20;
    Size cell{200, 50};
    int made = 0;
    int reused = 0;
    int scrolls = 0;
    std::vector<std::string> calls;
};

class Table : public ::testing::Test {
protected:
    void make(TableView::VerticalFillOrder order, ScrollView::Direction direction = ScrollView::Direction::VERTICAL) {
        h.run(Scene::create());
        table = TableView::create(&rows, Size(200, 200));
        table->setDirection(direction);
        table->setVerticalFillOrder(order);
        table->setDelegate(&rows);
        table->setPosition(Vec2(100, 100));
        h.scene()->addChild(table);
        table->reloadData();
        // Loading the table may already produce callbacks and reuse cells, so both records start
        // afresh here. The made counter is kept, since the cells of the first load belong to the
        // totals checked later.
        rows.calls.clear();
        rows.reused = 0;
        h.step();
    }
    std::vector<ssize_t> inUse() const {
        return std::vector<ssize_t>(table->getIndicesInUse().begin(), table->getIndicesInUse().end());
    }
    std::vector<ssize_t> range(ssize_t a, ssize_t b) const {
        std::vector<ssize_t> out;
        for (ssize_t i = a; i <= b; ++i) out.push_back(i);
        return out;
    }

    testkit::Harness h;
    Rows rows;
    TableView* table = nullptr;
};

TEST_F(Table, TopDownPutsTheFirstRowAtTheTopAndUsesOnlyTheRowsInSight) {
    make(TableView::VerticalFillOrder::TOP_DOWN);
    EXPECT_EQ(table->getContentSize(), Size(200, 1000));
    // The content is 1000 points high and the window 200, so the start of a top-down list is at
    // 200 - 1000 = -800.
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -800));
    // Four rows fill the window exactly. The fifth only touches its lower edge, and a row on the
    // edge counts as in use.
    EXPECT_EQ(inUse(), range(0, 4));
    TableViewCell* first = table->cellAtIndex(0);
    ASSERT_NE(first, nullptr);
    // Row 0 starts at 950 in the container, so its world height is 950 - 800 + 100 = 250.
    EXPECT_EQ(first->convertToWorldSpace(Vec2()), Vec2(100, 250)) << "the top row of the window";
    EXPECT_EQ(table->cellAtIndex(10), nullptr);
    EXPECT_TRUE(testkit::seesText(h, "row 0"));
    EXPECT_TRUE(testkit::seesText(h, "row 3"));
    EXPECT_FALSE(testkit::seesText(h, "row 5"));
}

TEST_F(Table, BottomUpPutsTheFirstRowAtTheBottomAndStartsAtTheTop) {
    make(TableView::VerticalFillOrder::BOTTOM_UP);
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -800));
    // Without scrolling, a bottom-up table also shows the top of its content, which here holds the
    // last rows. Row 15 is the one that touches the edge.
    EXPECT_EQ(inUse(), range(15, 19));
    EXPECT_EQ(table->cellAtIndex(19)->getPosition(), Vec2(0, 950));
    table->setContentOffset(Vec2(0, 0));
    EXPECT_EQ(table->cellAtIndex(0)->convertToWorldSpace(Vec2()), Vec2(100, 100)) << "the bottom row of the window";
}

struct OffsetCase {
    const char* name;
    TableView::VerticalFillOrder order;
    Vec2 point;  // in the container
    // -1 when the point lies beyond the last row. A point before the first row gives 0 instead.
    ssize_t index;
};

class TableCellAtOffset : public Table, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(TableCellAtOffset, FindsTheCellUnderAPoint) {
    make(GetParam().order);
    EXPECT_EQ(table->indexFromOffset(GetParam().point), GetParam().index);
}

// Bottom-up divides the height by the row size: 525 / 50 = 10.5, which is row 10. Top-down
// measures from the top of the content first: 1000 - 990 = 10 is row 0, and 1000 - 10 = 990 is row
// 19.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableCellAtOffset,
    ::testing::Values(OffsetCase{"bottomUpFirst", TableView::VerticalFillOrder::BOTTOM_UP, {10, 20}, 0},
                      OffsetCase{"bottomUpMiddle", TableView::VerticalFillOrder::BOTTOM_UP, {10, 525}, 10},
                      OffsetCase{"bottomUpBeyondTheEnd", TableView::VerticalFillOrder::BOTTOM_UP, {10, 1200}, -1},
                      OffsetCase{"bottomUpBelowTheStart", TableView::VerticalFillOrder::BOTTOM_UP, {10, -30}, 0},
                      OffsetCase{"topDownFirstIsAtTheTop", TableView::VerticalFillOrder::TOP_DOWN, {10, 990}, 0},
                      OffsetCase{"topDownLastIsAtTheBottom", TableView::VerticalFillOrder::TOP_DOWN, {10, 10}, 19}),
    [](const ::testing::TestParamInfo<OffsetCase>& info) { return std::string(info.param.name); });

TEST_F(Table, ScrollingRecyclesTheRowsThatLeftAndReusesThem) {
    make(TableView::VerticalFillOrder::TOP_DOWN);
    EXPECT_EQ(rows.made, 5);
    table->setContentOffset(Vec2(0, -700));  // 100 points further down the list
    // The window now covers 100 to 300 points from the top, which is rows 2 to 5, and rows 1 and 6
    // touch its edges.
    EXPECT_EQ(inUse(), range(1, 6));
    EXPECT_EQ(rows.calls.front(), "recycle 0");
    // Rows 5 and 6 came in and row 0 left. One of the two takes the freed cell and the other needs
    // a new one, so made goes from 5 to 6. This depends on recycling before new rows are filled
    // in.
    EXPECT_EQ(rows.reused, 1) << "row 0's cell came back as a new row";
    EXPECT_EQ(rows.made, 6);
    table->setContentOffset(Vec2(0, 0));
    EXPECT_EQ(inUse(), range(15, 19));
    EXPECT_LE(rows.made, 11) << "cells are made only while the free list is empty";
    // Every cell ever made is either shown or waiting in the free list, so none is lost or counted
    // twice.
    EXPECT_EQ(table->getFreeCellCount() + inUse().size(), static_cast<std::size_t>(rows.made));
    EXPECT_EQ(table->cellAtIndex(17)->getChildrenCount(), 1u);
}

TEST_F(Table, DequeueGivesTheOldestFreedCellFirst) {
    make(TableView::VerticalFillOrder::TOP_DOWN);
    EXPECT_EQ(table->dequeueCell(), nullptr) << "nothing recycled yet";
    TableViewCell* zero = table->cellAtIndex(0);
    TableViewCell* one = table->cellAtIndex(1);
    // With no rows left, the reload has to recycle all five cells and takes none back, so the free
    // list keeps them in the order they were freed.
    rows.count = 0;
    table->reloadData();
    EXPECT_EQ(table->getFreeCellCount(), 5u);
    EXPECT_EQ(table->dequeueCell(), zero);
    EXPECT_EQ(table->dequeueCell(), one);
    // A freed cell has lost its index and its parent, so it cannot be mistaken for a row still on
    // show.
    EXPECT_EQ(one->getIdx(), -1);
    EXPECT_EQ(one->getParent(), nullptr);
    h.step();  // the dequeued cells are the frame's to free
}

TEST_F(Table, ReloadRecyclesEveryRowAndReturnsToTheStart) {
    make(TableView::VerticalFillOrder::TOP_DOWN);
    table->setContentOffset(Vec2(0, -300));
    const std::size_t shown = inUse().size();
    rows.calls.clear();
    rows.count = 3;
    const int madeBefore = rows.made;
    table->reloadData();
    // The content is now lower than the window: 200 - 150 = 50 moves it up, so that the first row
    // still starts at the top edge.
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 50)) << "three rows hang from the window's top";
    EXPECT_EQ(table->getContentSize(), Size(200, 150));
    EXPECT_EQ(inUse(), range(0, 2));
    EXPECT_EQ(rows.made, madeBefore) << "every row came from the free list";
    int recycled = 0;
    // Looking for the word at position 0 makes this a prefix test, and its true or false is added
    // as 1 or 0.
    for (const std::string& call : rows.calls) recycled += call.rfind("recycle", 0) == 0;
    EXPECT_EQ(recycled, static_cast<int>(shown));
}

TEST_F(Table, AnEmptyTableReportsNoScroll) {
    rows.count = 0;
    make(TableView::VerticalFillOrder::TOP_DOWN);
    rows.scrolls = 0;
    table->reloadData();
    // Moving the offset of a table without rows must not reach the delegate either, not just the
    // reload.
    table->setContentOffset(Vec2(0, -10));
    EXPECT_EQ(rows.scrolls, 0);
    EXPECT_TRUE(inUse().empty());
}

TEST_F(Table, ChangingTheFillOrderReloads) {
    make(TableView::VerticalFillOrder::BOTTOM_UP);
    // No reload is called here. Setting the order alone has to rebuild the table, which moves it
    // from rows 15 to 19 to rows 0 to 4.
    table->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
    EXPECT_EQ(inUse(), range(0, 4));
}

TEST_F(Table, HorizontalTablesRunLeftToRight) {
    // Set before make, because the table asks for cell sizes while it loads.
    rows.cell = Size(80, 200);
    make(TableView::VerticalFillOrder::TOP_DOWN, ScrollView::Direction::HORIZONTAL);
    table->reloadData();
    EXPECT_EQ(table->getContentSize(), Size(1600, 200));
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 0));
    // 200 / 80 = 2.5, so two whole columns and half of a third are in sight. The top-down order
    // has no effect on where a horizontal table starts.
    EXPECT_EQ(inUse(), range(0, 2));
    EXPECT_EQ(table->cellAtIndex(1)->getPosition(), Vec2(80, 0));
}

TEST_F(Table, InsertAndRemoveMoveTheRowsAfter) {
    make(TableView::VerticalFillOrder::BOTTOM_UP);
    table->setContentOffset(Vec2(0, 0));
    TableViewCell* two = table->cellAtIndex(2);
    // The new count comes first, so that the data source already agrees with the table when the
    // insertion asks for it.
    rows.count = 21;
    table->insertCellAtIndex(1);
    EXPECT_EQ(two->getIdx(), 3);
    // The cell itself moves on to the new index and is not rebuilt, so a pointer to it stays valid
    // as long as its row is in use.
    EXPECT_EQ(table->cellAtIndex(3), two);
    rows.count = 20;
    table->removeCellAtIndex(1);
    EXPECT_EQ(two->getIdx(), 2);
    EXPECT_EQ(two->getPosition(), Vec2(0, 100));
}

// ---- touches

TEST_F(Table, ATapOnARowHighlightsAndTouchesIt) {
    make(TableView::VerticalFillOrder::TOP_DOWN);
    h.touch(200, 275);  // row 0: the window's top 50 points
    // The highlight is taken back before the touch is reported, so a handler that reacts to the
    // touch finds the row in its normal state.
    EXPECT_EQ(rows.calls, (std::vector<std::string>{"highlight 0", "unhighlight 0", "touched 0"}));
}

TEST_F(Table, ADragOnlyUnhighlights) {
    make(TableView::VerticalFillOrder::TOP_DOWN);
    h.drag(Vec2(200, 175), Vec2(200, 250), 5);
    // The finger lands at 175, which is 125 points below the window's top at 300, and 125 / 50 =
    // 2.5 is row 2.
    EXPECT_EQ(rows.calls.front(), "highlight 2");
    // The drag goes on for several moves, but the highlight is withdrawn once and not again with
    // each move or at the lift.
    EXPECT_EQ(std::count(rows.calls.begin(), rows.calls.end(), "unhighlight 2"), 1);
    for (const std::string& call : rows.calls) EXPECT_EQ(call.rfind("touched", 0), std::string::npos);
}

TEST_F(Table, ALiftOutsideTheTableTouchesNothing) {
    make(TableView::VerticalFillOrder::TOP_DOWN);
    table->setTouchEnabled(false);
    h.touch(200, 275);
    EXPECT_TRUE(rows.calls.empty()) << "touch switched off";
    table->setTouchEnabled(true);
    h.touchDown(200, 275);
    h.touchUp(600, 600);
    // The lift lands outside the table, so the row is not reported as touched, and no unhighlight
    // is reported here either.
    EXPECT_EQ(rows.calls, (std::vector<std::string>{"highlight 0"}));
}

}  // namespace
