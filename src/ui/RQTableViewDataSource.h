#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"

class RQTableView;
class RQTableViewCell;

// What a table asks of its owner: how many cells, how large each one is and which cell shows an
// index. tableCellAtIndex takes a cell from the table's dequeueCell() when there is one.
class RQTableViewDataSource {
public:
    virtual ~RQTableViewDataSource() = default;
    virtual engine::Size tableCellSizeForIndex(RQTableView* table, int64_t) { return cellSizeForTable(table); }
    virtual engine::Size cellSizeForTable(RQTableView*) { return engine::Size(); }
    virtual RQTableViewCell* tableCellAtIndex(RQTableView* table, int64_t idx) = 0;
    virtual int64_t numberOfCellsInTableView(RQTableView* table) = 0;
};
