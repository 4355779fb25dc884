/*
 * Drives a table with simulated fingers and frames, and checks which cells exist, where they stand
 * and what the data source and delegate are told. The fixture's make() builds a table over one
 * shared ListSource, which supplies the cells and records the calls it gets. A test sets up the
 * source, calls make(), clears the records it wants to count from, acts, and then compares the
 * table with the records. Loops that build a table for each case take it off the scene at the end
 * of the pass, so that the next case meets a single table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <set>

#include "UiTestSupport.h"
#include "engine/scene/Sprite.h"
#include "ui/RQTableView.h"

using engine::Size;
using engine::Vec2;
using FillOrder = RQTableView::VerticalFillOrder;
using ui_test::Events;
using ui_test::ListSource;

namespace {

// A 300 x 300 list at (100, 100), as the list screens set theirs up.
class TableFixture : public ::testing::Test {
protected:
    RQTableView* make(RQScrollView::Direction direction = RQScrollView::Direction::VERTICAL,
                      FillOrder order = FillOrder::TOP_DOWN, Size viewSize = Size(300.f, 300.f)) {
        table = RQTableView::create(&source, viewSize);
        table->setDelegate(&source);
        table->setDirection(direction);
        table->setVerticalFillOrder(order);
        table->setPosition(Vec2(100.f, 100.f));
        ui.scene()->addChild(table);
        table->reloadData();
        // The reload above may already have been reported, so events and scrolls are dropped here.
        // The other records, such as handedOut and recycled, are kept, and tests that count them
        // clear them on their own.
        source.events.clear();
        source.scrolls = 0;
        return table;
    }
    // begin and end come from two separate calls, so this relies on getShownIndices() giving the
    // same container both times.
    std::vector<int64_t> shown() const { return {table->getShownIndices().begin(), table->getShownIndices().end()}; }
    // The cell's rectangle on screen.
    engine::Rect onScreen(int64_t idx) {
        RQTableViewCell* cell = table->cellAtIndex(idx);
        EXPECT_NE(cell, nullptr) << "cell " << idx;
        // An ASSERT cannot be used in a function that returns a value, so a missing cell is
        // reported above and an empty rectangle goes back to the caller, whose own comparison then
        // fails without a null access.
        if (!cell) return {};
        const Vec2 origin = cell->convertToWorldSpace(Vec2());
        return engine::Rect(origin, cell->getContentSize());
    }

    // Declared before ui, so it is destroyed after it: the table holds a pointer to this source
    // and must not outlive it while the scene is torn down.
    ListSource source{10, Size(300.f, 100.f)};
    ui_test::UiScene ui;
    RQTableView* table = nullptr;
};

}  // namespace

TEST_F(TableFixture, TheIndexOfAnOffsetIsFoundByBinarySearch) {
    source = ListSource(3, Size(300.f, 100.f));
    // Bottom-up puts index 0 at height 0, so the heights below read directly: cell 0 covers 0 to
    // 100, cell 1 covers 100 to 200 and cell 2 covers 200 to 300.
    make(RQScrollView::Direction::VERTICAL, FillOrder::BOTTOM_UP);
    struct Case {
        float at;
        int64_t idx;
    };
    // A boundary belongs to the earlier cell the search meets; the middle cell is probed first.
    const Case cases[] = {{0.f, 0},   {50.f, 0},  {99.5f, 0},  {100.f, 1},  {150.f, 1},   {200.f, 1},
                          {250.f, 2}, {300.f, 2}, {300.5f, -1}, {1000.f, -1}, {-0.5f, 0}, {-500.f, 0}};
    // The two ends differ: a height below the content is held at cell 0, while one past the last
    // cell, such as 300.5, gives -1.
    for (const Case& c : cases) EXPECT_EQ(table->__indexFromOffset(Vec2(0.f, c.at)), c.idx) << "at " << c.at;
}

TEST_F(TableFixture, BothFillOrdersPlaceIndexZeroAndStartAtTheTopOfTheContent) {
    struct Case {
        FillOrder order;
        std::vector<int64_t> shownCells;
        int64_t topCell;
    };
    // The content is 1000 high and the window 300, so three cells are in view. Bottom-up has index
    // 9 at the top of the content, which is why the view starts on 7 to 9. The top cell covers
    // heights 300 to 400 on screen, the upper third of a table standing from 100 to 400.
    const Case cases[] = {{FillOrder::TOP_DOWN, {0, 1, 2}, 0}, {FillOrder::BOTTOM_UP, {7, 8, 9}, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order == FillOrder::TOP_DOWN ? "top-down" : "bottom-up");
        make(RQScrollView::Direction::VERTICAL, c.order);
        EXPECT_EQ(shown(), c.shownCells);
        EXPECT_EQ(onScreen(c.topCell), engine::Rect(100.f, 300.f, 300.f, 100.f));
        table->removeFromParent();
    }
}

TEST_F(TableFixture, CellsThatScrollOutOfSightAreReusedOldestFirst) {
    make();
    // The finger travels 280 points upwards, nearly three rows, so that several cells leave at the
    // top while others come in below.
    ui.h.drag({250.f, 110.f}, {250.f, 390.f}, 14);
    ui.h.step(60);
    // With fewer than two recycled cells the order of reuse could not be told, so the test stops
    // here.
    ASSERT_GE(source.recycled.size(), 2u);
    // Replay the free list: every cell taken back must be the oldest one freed.
    std::deque<const RQTableViewCell*> freed;
    int reused = 0;
    for (const auto& [what, cell] : source.trail) {
        // The mark 'f' is a cell being freed; any other mark is taken as a cell being reused.
        if (what == 'f') {
            freed.push_back(cell);
        } else {
            // Guards front() below, which must not be called on an empty deque.
            ASSERT_FALSE(freed.empty());
            EXPECT_EQ(cell, freed.front());
            freed.pop_front();
            ++reused;
        }
    }
    EXPECT_GE(reused, 2);
    // Only what is in view exists: at most four cells were ever made for a three-row window.
    std::set<const RQTableViewCell*> made(source.handedOut.begin(), source.handedOut.end());
    EXPECT_LE(made.size(), 4u);
    // No cell gets lost: whatever the source made is either in use or waiting on the free list.
    // The set is needed because a reused cell is handed out more than once.
    EXPECT_EQ(table->getUsedCells().size() + table->getFreedCellCount(), made.size());
}

TEST_F(TableFixture, TheDelegateHearsOfARecycleBeforeTheCellLeavesTheContainer) {
    make();
    ui.h.drag({250.f, 110.f}, {250.f, 390.f}, 10);
    // Without a recycle the loop below would pass having checked nothing.
    ASSERT_FALSE(source.recycledWhileInContainer.empty());
    for (bool inContainer : source.recycledWhileInContainer) EXPECT_TRUE(inContainer);
}

TEST_F(TableFixture, ATableThatNeverRecycledHasNoCellToGiveBack) {
    make();
    // Null is the answer for an empty free list, so a data source must be ready to make a cell
    // itself.
    EXPECT_EQ(table->dequeueCell(), nullptr);
}

TEST_F(TableFixture, ReloadingGoesBackToTheStartOfTheContent) {
    make();
    ui.h.drag({250.f, 110.f}, {250.f, 390.f}, 10);
    ui.h.step(60);
    // Makes sure the drag moved the content, since otherwise the reload would have nothing to
    // undo.
    ASSERT_NE(table->getContentOffset(), Vec2(0.f, -700.f));
    table->reloadData();
    // The start of a top-down list is the window height less the content height: 300 - 1000 =
    // -700.
    EXPECT_EQ(table->getContentOffset(), Vec2(0.f, -700.f));
    EXPECT_EQ(shown(), (std::vector<int64_t>{0, 1, 2}));
}

// A refresh asks the data source again only for the shown cells not vouched for, each at its own
// place, and leaves the scroll alone; a list whose count changed is left for a reload.
TEST_F(TableFixture, ARefreshMakesAgainOnlyTheCellsNotVouchedFor) {
    struct Case {
        const char* what;
        std::set<int64_t> stale;  // of the shown cells 2 to 5
        int count;                // the source's cells at the refresh
        bool refreshed;
        std::vector<int64_t> asked;
    };
    const Case cases[] = {
        {"nothing changed", {}, 10, true, {}},
        {"the middle cell", {4}, 10, true, {4}},
        {"the first and the last", {3, 5}, 10, true, {3, 5}},
        {"all of them", {2, 3, 4, 5}, 10, true, {2, 3, 4, 5}},
        {"one cell more", {4}, 11, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Assigning resets the sizes and records that the last case changed, while the object
        // keeps the address that tables are given.
        source = ListSource(10, Size(300.f, 100.f));
        make();
        // Measured from the top, the window now covers 300 to 600. The edge at 300 counts as part
        // of cell 2, so four cells are shown although only three rows fit.
        table->setContentOffset(Vec2(0.f, -400.f), false);
        ASSERT_EQ(shown(), (std::vector<int64_t>{2, 3, 4, 5}));
        std::map<int64_t, const RQTableViewCell*> before;
        std::map<int64_t, engine::Rect> placed;
        for (const int64_t idx : shown()) {
            before[idx] = table->cellAtIndex(idx);
            placed[idx] = onScreen(idx);
        }
        source.handedOut.clear();
        // The count changes without the table being told. With 11 cells against the 10 it loaded,
        // the refresh must return false and ask for nothing.
        source.sizes.resize(static_cast<std::size_t>(c.count), Size(300.f, 100.f));

        std::vector<int64_t> asked;
        // Returning true vouches for the cell, which is then kept; false has it made again.
        const bool refreshed = table->refreshCells([&](const RQTableViewCell& cell) {
            return !c.stale.contains(cell.getIdx());
        });
        for (const RQTableViewCell* cell : source.handedOut) asked.push_back(cell->getIdx());
        // The order in which a refresh asks is not part of the rule, so it is sorted away before
        // comparing.
        std::sort(asked.begin(), asked.end());
        EXPECT_EQ(refreshed, c.refreshed);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(table->getContentOffset(), Vec2(0.f, -400.f));
        EXPECT_EQ(shown(), (std::vector<int64_t>{2, 3, 4, 5}));
        for (const int64_t idx : shown()) {
            // A kept cell must be the very same object. Nothing is said of a remade one, as the
            // source may hand back either a different cell or the one just freed.
            if (!c.stale.contains(idx) || !c.refreshed) {
                EXPECT_EQ(table->cellAtIndex(idx), before[idx]) << idx;
            }
            EXPECT_EQ(onScreen(idx), placed[idx]) << idx;
        }
        table->removeFromParent();
    }
}

// A reload that keeps cells: each index it shows takes the cell vouched for it (moved to its
// place) instead of asking the source; the cells no index took are recycled, as in a reload.
TEST_F(TableFixture, AReloadKeepingCellsTakesTheOnesVouchedForAndRecyclesTheRest) {
    struct Case {
        const char* what;
        std::map<int64_t, int64_t> takes;  // new index: the old index of the cell it takes
        std::vector<int64_t> asked;
        std::size_t recycled;
    };
    // In the second case index 0 takes the old cell 1 and index 1 the old cell 2. Nothing is left
    // for index 2, so the source is asked for it, and the old cell 0, which no index took, is the
    // one recycled.
    const Case cases[] = {
        {"none vouched for", {}, {0, 1, 2}, 3},
        {"each moves up one", {{0, 1}, {1, 2}}, {2}, 1},
        {"all stay", {{0, 0}, {1, 1}, {2, 2}}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        make();
        std::map<int64_t, const RQTableViewCell*> before;
        for (const int64_t idx : shown()) before[idx] = table->cellAtIndex(idx);
        source.handedOut.clear();
        source.recycled.clear();
        // The question is put for a pair: may this old cell serve at this new index? Cells are
        // compared by address with those noted before the reload, so their index at the time of
        // the call does not matter.
        table->reloadKeeping([&](const RQTableViewCell& cell, int64_t idx) {
            const auto it = c.takes.find(idx);
            return it != c.takes.end() && before[it->second] == &cell;
        });
        std::vector<int64_t> asked;
        for (const RQTableViewCell* cell : source.handedOut) asked.push_back(cell->getIdx());
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(source.recycled.size(), c.recycled);
        EXPECT_EQ(shown(), (std::vector<int64_t>{0, 1, 2}));
        for (const auto& [idx, old] : c.takes) {
            EXPECT_EQ(table->cellAtIndex(idx), before[old]) << idx;
            // A cell that was taken over must also have moved: index 0 stands at height 300, index
            // 1 at 200 and index 2 at 100.
            EXPECT_EQ(onScreen(idx), engine::Rect(100.f, 300.f - 100.f * static_cast<float>(idx), 300.f, 100.f)) << idx;
        }
        EXPECT_EQ(table->getContainer()->getChildrenCount(), 3u) << "the cells taken by none left the list";
        table->removeFromParent();
    }
}

TEST_F(TableFixture, AnEmptyTableNeverReportsAScroll) {
    source = ListSource(0, Size(300.f, 100.f));
    make();
    // make() zeroes the scroll count after its own reload, so a second reload is needed for a
    // report from reloading to be noticed.
    table->reloadData();
    ui.h.drag({250.f, 110.f}, {250.f, 390.f}, 10);
    ui.h.step(30);
    EXPECT_EQ(source.scrolls, 0);
    EXPECT_TRUE(table->getUsedCells().empty());
}

// A tap reports the cell; a finger that scrolls, lifts outside the table or is joined by a
// second finger only turns the highlight off.
TEST_F(TableFixture, ATapOnACellReportsItButAScrollOrALiftOutsideDoesNot) {
    struct Case {
        const char* name;
        std::function<void(engine::testkit::Harness&)> finger;
        Events expected;
    };
    const Case cases[] = {
        {"tap", [](engine::testkit::Harness& h) { h.touch(250.f, 250.f); },
         {"highlight 1", "unhighlight 1", "touched 1"}},
        {"lift outside",
         [](engine::testkit::Harness& h) {
             // Height 250 lies in cell 1, which covers 200 to 300 on screen. The lift at 500 is
             // above the table's top edge at 400.
             h.touchDown(250.f, 250.f);
             h.touchUp(250.f, 500.f);
         },
         {"highlight 1"}},
        {"scroll",
         [](engine::testkit::Harness& h) {
             h.touchDown(250.f, 250.f);
             // A move of 20 points is enough to count as a scroll, though the finger is still
             // inside the same cell.
             h.touchMove(250.f, 270.f);
             h.touchUp(250.f, 270.f);
         },
         {"highlight 1", "unhighlight 1", "end"}},
        {"second finger",
         [](engine::testkit::Harness& h) {
             h.touchDown(250.f, 250.f, 0);
             h.touchDown(260.f, 260.f, 1);
             h.touchUp(260.f, 260.f, 1);
             h.touchUp(250.f, 250.f, 0);
         },
         {"highlight 1", "unhighlight 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make();
        c.finger(ui.h);
        // Frames are run before the comparison so that reports arriving after the finger has
        // lifted are included.
        ui.h.step(30);
        EXPECT_EQ(source.events, c.expected);
        table->removeFromParent();
    }
}

TEST_F(TableFixture, InsertingAndRemovingShiftTheCellsThatFollow) {
    make();
    RQTableViewCell* second = table->cellAtIndex(1);
    RQTableViewCell* third = table->cellAtIndex(2);
    // The source has to shrink before the table is told. All sizes are equal, so dropping the last
    // one does as well as dropping the second.
    source.sizes.pop_back();
    table->removeCellAtIndex(1);
    // The removal closes the gap but brings in no cell for index 2, although the source still has
    // nine.
    EXPECT_EQ(shown(), (std::vector<int64_t>{0, 1}));
    EXPECT_EQ(table->cellAtIndex(1), third);
    EXPECT_EQ(onScreen(1), engine::Rect(100.f, 200.f, 300.f, 100.f));
    // A freed cell carries the index -1 until it is used again.
    EXPECT_EQ(second->getIdx(), -1);

    source.sizes.push_back(Size(300.f, 100.f));
    table->insertCellAtIndex(1);
    EXPECT_EQ(shown(), (std::vector<int64_t>{0, 1, 2}));
    EXPECT_EQ(table->cellAtIndex(2), third);
    EXPECT_EQ(table->cellAtIndex(1), second);  // the freed cell, taken back
}

TEST_F(TableFixture, TheColourModeMarksTheCellInItsSlotAndSnapsItThere) {
    struct Case {
        const char* name;
        Vec2 from, to;
    };
    // Forward and backward scrolls; a backward one brings in cells of lower index last.
    const Case cases[] = {{"forward", {350.f, 150.f}, {220.f, 150.f}}, {"backward", {150.f, 150.f}, {330.f, 150.f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        source = ListSource(10, Size(100.f, 100.f));
        source.markedCells = true;
        make(RQScrollView::Direction::HORIZONTAL, FillOrder::TOP_DOWN, Size(300.f, 100.f));
        table->setTextColorChange(true, 100.0, 1);
        // At offset 0 nothing lies before the first cell, so the backward case starts from -500.
        // The frame lets the table settle on that offset before the finger goes down.
        if (c.to.x > c.from.x) {
            table->setContentOffset(Vec2(-500.f, 0.f));
            ui.h.step();
        }
        ui.h.drag(c.from, c.to, 8);
        ui.h.step(90);
        const float x = table->getContentOffset().x;
        EXPECT_FLOAT_EQ(x, 100.f * std::round(x / 100.f)) << "snapped to a cell";
        // Three cells of 100 fit in the window and slot 1, counted from 0, is the middle one. At
        // rest at -100 the sum is round(1) + 1 = 2: cells 1 to 3 fill the window and cell 2 should
        // be marked.
        const int64_t inSlot = static_cast<int64_t>(std::round(-x / 100.f)) + 1;
        EXPECT_EQ(table->colorChangeCellIdx(), inSlot);
        // The cast is valid only because markedCells was set before make() had the source create
        // its cells.
        for (const auto& cell : table->getUsedCells())
            EXPECT_EQ(static_cast<ui_test::MarkedCell*>(cell.get())->marked, cell->getIdx() == inSlot)
                << "cell " << cell->getIdx();
        // The drag and the snap after it count as one scroll, so a single end is reported.
        EXPECT_EQ(std::count(source.events.begin(), source.events.end(), "end"), 1);
        table->removeFromParent();
    }
}

TEST_F(TableFixture, TheColourModeLeavesCellsWithoutADelegateAlone) {
    source = ListSource(10, Size(100.f, 100.f));
    // markedCells stays off in the new source. The index must then remain at -1, while the scroll
    // still ends with one report.
    make(RQScrollView::Direction::HORIZONTAL, FillOrder::TOP_DOWN, Size(300.f, 100.f));
    table->setTextColorChange(true, 100.0, 1);
    ui.h.drag({350.f, 150.f}, {220.f, 150.f}, 8);
    ui.h.step(90);
    EXPECT_EQ(table->colorChangeIndex(), -1);
    EXPECT_EQ(std::count(source.events.begin(), source.events.end(), "end"), 1);
}

TEST_F(TableFixture, AnIndexScrollsToTheWindowsStartOnAHorizontalTable) {
    source = ListSource(10, Size(100.f, 100.f));
    make(RQScrollView::Direction::HORIZONTAL, FillOrder::TOP_DOWN, Size(300.f, 100.f));
    table->setContentOffsetIdx(4);
    ui.h.step(10);
    EXPECT_EQ(table->getContentOffset(), Vec2(-400.f, 0.f));
    // The window covers 400 to 700, and cell 7, which begins exactly at 700, counts as shown.
    EXPECT_EQ(shown(), (std::vector<int64_t>{4, 5, 6, 7}));
    EXPECT_EQ(onScreen(4).origin, Vec2(100.f, 100.f));
}

TEST_F(TableFixture, TheGachaBlinkRestartsOnlyForARowInView) {
    // Row r holds its pictures under the tags 2r and 2r + 1, each two levels down under 1000.
    source.decorate = [](RQTableViewCell* cell) {
        // Every cell gets the tags of all ten rows, not just its own two, so a blink started under
        // the wrong tag would show up. The hook has to be in place before make(), whose reload
        // creates the cells.
        for (int tag = 0; tag < 20; ++tag) {
            engine::Node* holder = engine::Node::create();
            engine::Node* middle = engine::Node::create();
            engine::Sprite* picture = engine::Sprite::create("Test/gacha.png");
            middle->addChild(picture, 0, 1000);
            holder->addChild(middle, 0, 1000);
            cell->addChild(holder, 0, tag);
        }
    };
    make();
    auto picture = [this](int64_t row, int tag) {
        return table->cellAtIndex(row)->getChildByTag(tag)->getChildByTag(1000)->getChildByTag(1000);
    };
    table->updateGachaCellAnimation(1);
    // Row 1 owns the tags 2 and 3. Tag 4 in the same cell and tag 0 in row 0 must stay still.
    EXPECT_EQ(picture(1, 2)->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(picture(1, 3)->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(picture(1, 4)->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(picture(0, 0)->getNumberOfRunningActions(), 0u);
    ui.h.stepSeconds(0.8f);
    EXPECT_EQ(picture(1, 2)->getOpacity(), 90);
    // A row out of view changes nothing, and neither does a second call (it restarts).
    table->updateGachaCellAnimation(8);
    table->updateGachaCellAnimation(1);
    // A count of 2 here would mean that the second call had added a blink on top of the first.
    EXPECT_EQ(picture(1, 2)->getNumberOfRunningActions(), 1u);
}
