#pragma once

#include "engine/extension/ScrollView.h"

namespace engine::extension {

class TableView;
class TableViewCell;

// What a table view reports beyond its scrolling: a tap on a cell, a finger coming onto and
// leaving a cell, and a cell leaving use. All empty by default.
class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) {
        (void)table;
        (void)cell;
    }
    virtual void tableCellHighlight(TableView* table, TableViewCell* cell) {
        (void)table;
        (void)cell;
    }
    virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell) {
        (void)table;
        (void)cell;
    }
    // Before the cell leaves the container to wait in the free list.
    virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell) {
        (void)table;
        (void)cell;
    }
};

}  // namespace engine::extension
