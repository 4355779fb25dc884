#pragma once

#include "ui/RQScrollViewDelegate.h"
#include "ui/RQTableViewCellDelegate.h"

class RQTableView;
class RQTableViewCell;

// What a table tells its owner: every scroll report of its scroll view, and taps on cells.
class RQTableViewDelegate : public RQScrollViewDelegate, public RQTableViewCellDelegate {
public:
    ~RQTableViewDelegate() override = default;
    // A finger came down on the cell and lifted inside the table without scrolling.
    virtual void tableCellTouched(RQTableView* table, RQTableViewCell* cell) = 0;
    virtual void tableCellHighlight(RQTableView*, RQTableViewCell*) {}
    virtual void tableCellUnhighlight(RQTableView*, RQTableViewCell*) {}
    // The cell is about to leave the container for the free list.
    virtual void tableCellWillRecycle(RQTableView*, RQTableViewCell*) {}
};
