#pragma once

#include <sys/types.h>

#include <set>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/extension/ScrollView.h"
#include "engine/extension/TableViewCell.h"
#include "engine/extension/TableViewDataSource.h"
#include "engine/extension/TableViewDelegate.h"

namespace engine::extension {

// A scroll view of cells from a data source, only those in sight kept in use.
//
// Cells are laid out along the direction from their sizes; vertically, index 0 is the top cell
// with TOP_DOWN filling and the bottom cell with BOTTOM_UP (the default). On every scroll the
// cells that left the window are recycled (the delegate hears tableCellWillRecycle, the cell
// leaves the container and waits in the free list, oldest first, for dequeueCell) and the
// indices that came into the window get their cells from the data source. reloadData recycles
// every cell in use and goes back to the start of the content (the top of a vertical table).
//
// A tap on a cell: highlight when the finger comes down on it, then unhighlight and
// tableCellTouched when it lifts inside the table; a drag past the start threshold, a second
// finger or a cancel only unhighlight.
class TableView : public ScrollView, public ScrollViewDelegate {
public:
    enum class VerticalFillOrder { TOP_DOWN, BOTTOM_UP };

    // A table of no source and no size.
    static TableView* create();
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize, Node* container);
    bool initWithViewSize(const Size& viewSize, Node* container = nullptr) override;
    ~TableView() override;
    const char* getTypeName() const override { return "TableView"; }

    void setDataSource(TableViewDataSource* source) { m_dataSource = source; }
    TableViewDataSource* getDataSource() const { return m_dataSource; }
    // The table's own reports; the scroll view's delegate is the table itself.
    void setDelegate(TableViewDelegate* delegate) { m_tableDelegate = delegate; }
    TableViewDelegate* getDelegate() const { return m_tableDelegate; }

    // A different order reloads a table that shows cells.
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return m_fillOrder; }

    void reloadData();
    // The cell in use at the index, or null.
    TableViewCell* cellAtIndex(ssize_t idx) const;
    // Gets the cell of an index anew from the data source.
    void updateCellAtIndex(ssize_t idx);
    // The data source has one more cell at the index; the cells after it move on by one.
    void insertCellAtIndex(ssize_t idx);
    // The data source has one cell less at the index.
    void removeCellAtIndex(ssize_t idx);
    // The oldest cell of the free list (autoreleased: keep it or hand it back through
    // tableCellAtIndex), or null.
    TableViewCell* dequeueCell();

    // Where a cell starts in the container, and the cell at a point of the container (-1 for
    // none); both follow the fill order.
    Vec2 offsetFromIndex(ssize_t idx) const;
    ssize_t indexFromOffset(const Vec2& offset) const;
    // The indices with a cell in use, ascending.
    const std::set<ssize_t>& getIndicesInUse() const { return m_indices; }
    std::size_t getFreeCellCount() const { return m_freed.size(); }

    void scrollViewDidScroll(ScrollView* view) override;
    void scrollViewDidZoom(ScrollView* view) override { (void)view; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

protected:
    // Without the fill order: the cell's start along the direction.
    Vec2 rawOffsetFromIndex(ssize_t idx) const;
    ssize_t rawIndexFromOffset(const Vec2& offset) const;
    void updateCellPositions();
    void updateContentSize();
    void setIndexForCell(ssize_t idx, TableViewCell* cell);
    void addCellIfNecessary(TableViewCell* cell);
    void moveCellOutOfSight(TableViewCell* cell);
    ssize_t cellCount();

private:
    void sortUsed();

    TableViewDataSource* m_dataSource = nullptr;
    TableViewDelegate* m_tableDelegate = nullptr;
    VerticalFillOrder m_fillOrder = VerticalFillOrder::BOTTOM_UP;
    std::set<ssize_t> m_indices;
    std::vector<float> m_positions;
    std::vector<RefPtr<TableViewCell>> m_used;
    std::vector<RefPtr<TableViewCell>> m_freed;
    bool m_usedUnsorted = false;
    Direction m_oldDirection = Direction::NONE;
    bool m_offsetSet = false;
    TableViewCell* m_touchedCell = nullptr;
};

}  // namespace engine::extension
