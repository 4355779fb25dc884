#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <vector>

#include "engine/base/RefPtr.h"
#include "ui/RQScrollView.h"
#include "ui/RQScrollViewDelegate.h"

class RQTableViewCell;
class RQTableViewDataSource;
class RQTableViewDelegate;

// The game's list: an RQScrollView whose container holds one row of cells along its direction,
// of which only the visible ones exist as nodes. Cells that scroll out of sight go to a free list
// (oldest first) from which the data source takes them again with dequeueCell().
//
// Beyond an ordinary table it can mark the cell in a chosen slot of the window while scrolling
// and snap it into that slot when scrolling stops (setTextColorChange), scroll a cell to the
// window's start (setContentOffsetIdx) and restart a blink inside one cell
// (updateGachaCellAnimation).
class RQTableView : public RQScrollView, public RQScrollViewDelegate {
public:
    enum class VerticalFillOrder { TOP_DOWN = 0, BOTTOM_UP = 1 };

    static RQTableView* create(RQTableViewDataSource* dataSource, const engine::Size& viewSize,
                               engine::Node* container = nullptr);
    // No data source and a zero view size.
    static RQTableView* create();

    RQTableView();
    ~RQTableView() override;

    const char* getTypeName() const override { return "RQTableView"; }

    bool initWithViewSize(const engine::Size& viewSize, engine::Node* container = nullptr) override;

    void setDataSource(RQTableViewDataSource* dataSource) { m_dataSource = dataSource; }
    RQTableViewDataSource* getDataSource() const { return m_dataSource; }
    void setDelegate(RQTableViewDelegate* delegate) { m_tableDelegate = delegate; }
    RQTableViewDelegate* getDelegate() const { return m_tableDelegate; }

    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return m_fillOrder; }

    // Recycles every cell, recomputes the layout, goes back to the start of the content and
    // shows the cells there. Also what applies a change of direction.
    void reloadData();
    // Makes anew, through the data source, each shown cell that `unchanged` does not vouch for,
    // and leaves the other cells and the scroll as they are: for a list whose cells keep their
    // sizes. False, with nothing done, when the number of cells is no longer the one laid out
    // (the list then needs a reload).
    bool refreshCells(const std::function<bool(const RQTableViewCell&)>& unchanged);
    // refreshCells in steps, for a list that makes its cells anew over frames: whether the
    // number of cells is still the one laid out, and the indexes of the shown cells `unchanged`
    // does not vouch for (in the order the table holds them), each then made anew with
    // updateCellAtIndex while it is still shown.
    bool keepsLayout();
    std::vector<int64_t> staleCells(const std::function<bool(const RQTableViewCell&)>& unchanged) const;
    // A reload that, for each index it shows, takes the shown cell that `showsAt` says already
    // shows that index's row, moved to its place, instead of asking the data source; the cells
    // no index took are recycled as a reload recycles them.
    void reloadKeeping(const std::function<bool(const RQTableViewCell&, int64_t)>& showsAt);
    RQTableViewCell* cellAtIndex(int64_t idx);
    void updateCellAtIndex(int64_t idx);
    void insertCellAtIndex(int64_t idx);
    void removeCellAtIndex(int64_t idx);
    // The oldest recycled cell (autoreleased), or null.
    RQTableViewCell* dequeueCell();

    // ---- colour-change mode
    void setTextColorChange(bool on, double window, int shift);
    int colorChangeIndex() const;
    int colorChangeCellIdx() const;

    // Scrolls (animated) so that the cell's start lies at the window's start.
    void setContentOffsetIdx(int64_t idx);
    // Restarts the blink of the two pictures of a gacha row.
    void updateGachaCellAnimation(int64_t row);

    // ---- layout
    void _updateCellPositions();
    void _updateContentSize();
    engine::Vec2 __offsetFromIndex(int64_t idx) const;
    engine::Vec2 _offsetFromIndex(int64_t idx);
    int64_t __indexFromOffset(engine::Vec2 offset) const;
    int64_t _indexFromOffset(engine::Vec2 offset) const;

    // ---- what tests and screens may read
    const std::vector<engine::RefPtr<RQTableViewCell>>& getUsedCells() const { return m_cellsUsed; }
    std::size_t getFreedCellCount() const { return m_cellsFreed.size(); }
    const std::set<int64_t>& getShownIndices() const { return m_indices; }
    const std::vector<float>& getCellPositions() const { return m_cellsPositions; }

    // ---- touches
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    // ---- the table's own scroll reports
    void scrollViewDidScroll(RQScrollView* view) override;
    void scrollViewDidZoom(RQScrollView*) override {}
    void scrollViewDidScrollEnd(RQScrollView* view) override;
    void scrollViewDidScrollTencionLeft(RQScrollView* view) override;
    void scrollViewDidScrollTencionRight(RQScrollView* view) override;

protected:
    void _setIndexForCell(int64_t idx, RQTableViewCell* cell);
    void _addCellIfNecessary(RQTableViewCell* cell);
    void _moveCellOutOfSight(RQTableViewCell* cell);
    // A kept cell that shows the row of `idx`, taken out of the kept ones; null when none does.
    RQTableViewCell* takeKeptCell(int64_t idx);
    void recycle(RQTableViewCell* cell);
    int64_t cellCount();
    bool isHorizontal() const { return getDirection() == Direction::HORIZONTAL; }
    // The start of a cell along the scroll axis; indexes beyond the list read its end.
    float positionAt(int64_t idx) const;
    int findMarkedCell() const;
    void sortUsedCells();

    engine::RefPtr<RQTableViewCell> m_touchedCell;
    VerticalFillOrder m_fillOrder = VerticalFillOrder::BOTTOM_UP;
    std::set<int64_t> m_indices;
    std::vector<float> m_cellsPositions;
    std::vector<engine::RefPtr<RQTableViewCell>> m_cellsUsed;
    std::deque<engine::RefPtr<RQTableViewCell>> m_cellsFreed;
    RQTableViewDataSource* m_dataSource = nullptr;    // not owned
    RQTableViewDelegate* m_tableDelegate = nullptr;  // not owned
    Direction m_oldDirection = Direction::NONE;
    // While reloadKeeping lays the list out: the cells it may take again and how it knows them.
    std::vector<engine::RefPtr<RQTableViewCell>> m_keptCells;
    std::function<bool(const RQTableViewCell&, int64_t)> m_showsAt;
    bool m_isUsedCellsDirty = false;
    bool m_colorChange = false;
    double m_colorWindow = 0.0;
    int m_colorShift = 0;
};
