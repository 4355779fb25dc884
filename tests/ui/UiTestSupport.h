#pragma once

#include <chrono>
#include <functional>
#include <utility>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/Scene.h"
#include "testing/Harness.h"
#include "engine/app/Device.h"
#include "ui/TouchInches.h"
#include "ui/RQMenuItem.h"
#include "ui/RQScrollViewDelegate.h"
#include "ui/RQTableView.h"
#include "ui/RQTableViewCell.h"
#include "ui/RQTableViewCellDelegate.h"
#include "ui/RQTableViewDataSource.h"
#include "ui/RQTableViewDelegate.h"

namespace ui_test {

using Events = std::vector<std::string>;

// Counts what a scroll view reports.
struct ScrollReports : RQScrollViewDelegate {
    void scrollViewDidScroll(RQScrollView*) override { ++scrolls; }
    void scrollViewDidZoom(RQScrollView*) override { ++zooms; }
    void scrollViewDidScrollEnd(RQScrollView*) override { endings.push_back("end"); }
    void scrollViewDidScrollTencionLeft(RQScrollView*) override { endings.push_back("left"); }
    void scrollViewDidScrollTencionRight(RQScrollView*) override { endings.push_back("right"); }
    int scrolls = 0;
    int zooms = 0;
    Events endings;
};

// A cell that answers the colour marking.
class MarkedCell : public RQTableViewCell, public RQTableViewCellDelegate {
public:
    ENGINE_CREATE_FUNC(MarkedCell)
    void changeLabelColor(engine::Color4B) override { marked = true; }
    void combackLabelColor() override { marked = false; }
    bool marked = false;
};

// A list of cells of given sizes that is its table's data source and delegate, and writes down
// what the table does: which cell object it handed out for which index, and the delegate's
// reports as "touched 3", "highlight 3", "recycle 3", "end" and so on.
class ListSource : public RQTableViewDataSource, public RQTableViewDelegate {
public:
    explicit ListSource(std::vector<engine::Size> sizes) : sizes(std::move(sizes)) {}
    ListSource(int count, engine::Size size) : sizes(static_cast<std::size_t>(count), size) {}

    RQTableViewCell* tableCellAtIndex(RQTableView* table, int64_t idx) override {
        RQTableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = markedCells ? MarkedCell::create() : RQTableViewCell::create();
            if (markedCells) cell->setDelegate(static_cast<MarkedCell*>(cell));
            if (decorate) decorate(cell);
        } else {
            trail.emplace_back('r', cell);
        }
        cell->setContentSize(sizes[static_cast<std::size_t>(idx)]);
        handedOut.push_back(cell);
        return cell;
    }
    int64_t numberOfCellsInTableView(RQTableView*) override { return static_cast<int64_t>(sizes.size()); }
    engine::Size tableCellSizeForIndex(RQTableView*, int64_t idx) override {
        return sizes[static_cast<std::size_t>(idx)];
    }

    void tableCellTouched(RQTableView*, RQTableViewCell* cell) override { note("touched", cell); }
    void tableCellHighlight(RQTableView*, RQTableViewCell* cell) override { note("highlight", cell); }
    void tableCellUnhighlight(RQTableView*, RQTableViewCell* cell) override { note("unhighlight", cell); }
    void tableCellWillRecycle(RQTableView* table, RQTableViewCell* cell) override {
        note("recycle", cell);
        recycledWhileInContainer.push_back(cell->getParent() == table->getContainer());
        recycled.push_back(cell);
        trail.emplace_back('f', cell);
    }
    void scrollViewDidScroll(RQScrollView*) override { ++scrolls; }
    void scrollViewDidScrollEnd(RQScrollView*) override { events.push_back("end"); }
    void scrollViewDidScrollTencionLeft(RQScrollView*) override { events.push_back("left"); }
    void scrollViewDidScrollTencionRight(RQScrollView*) override { events.push_back("right"); }

    void note(const char* what, const RQTableViewCell* cell) {
        events.push_back(std::string(what) + " " + std::to_string(cell->getIdx()));
    }

    std::vector<engine::Size> sizes;
    bool markedCells = false;
    // Runs on every new cell.
    std::function<void(RQTableViewCell*)> decorate;
    std::vector<const RQTableViewCell*> handedOut;
    // 'f': the cell went to the free list; 'r': the data source took it back from there.
    std::vector<std::pair<char, const RQTableViewCell*>> trail;
    std::vector<const RQTableViewCell*> recycled;
    std::vector<bool> recycledWhileInContainer;
    Events events;
    int scrolls = 0;
};

// A scene of 1280 x 720 design points at 160 dots per inch and view scale 1: 0.05 inch is 8
// points, the scroll threshold of 7/160 inch is 7 points.
class UiScene {
public:
    UiScene() {
        engine::Device::setDPI(160);
        h.run(engine::Scene::create());
    }
    engine::Scene* scene() const { return h.scene(); }
    engine::testkit::Harness h;
};

// The press debounce counts real milliseconds across all items: wait until the last press of an
// earlier test is out of its reach.
inline void waitOutPressDebounce() {
    while (RQMenuItem::isActivate()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

}  // namespace ui_test
