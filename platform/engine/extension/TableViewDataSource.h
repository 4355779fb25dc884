#pragma once

#include <sys/types.h>

#include "engine/base/Geometry.h"

namespace engine::extension {

class TableView;
class TableViewCell;

// What a table view shows: how many cells, how large each is, and the cell for an index (taken
// from the table's dequeueCell() or newly made, and filled for that index).
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual Size tableCellSizeForIndex(TableView* table, ssize_t idx) {
        (void)idx;
        return cellSizeForTable(table);
    }
    virtual Size cellSizeForTable(TableView* table) {
        (void)table;
        return Size();
    }
    virtual TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) = 0;
    virtual ssize_t numberOfCellsInTableView(TableView* table) = 0;
};

}  // namespace engine::extension
