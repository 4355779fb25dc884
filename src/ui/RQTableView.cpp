/*
 * Turns the scroll view into a list that fills the rows in view with cells and queues the cells
 * that leave it for reuse. The data source gives the row count and sizes, from which a table of
 * running start positions is built; content size, cell placement and the search from a point to a
 * row all read that table, so it has to be measured first. Each scroll report then works out the
 * first and last visible row, retires cells outside that range and asks for the missing ones. The
 * list of used cells and the set of their indexes describe the same cells and have to change
 * together. Touches follow the base view's drag handling and turn a press without a drag into a
 * cell tap.
 */
#include "ui/RQTableView.h"

#include <algorithm>
#include <new>

#include "engine/base/Log.h"
#include "engine/director/actions/DelayTime.h"
#include "engine/director/actions/FadeIn.h"
#include "engine/director/actions/FadeTo.h"
#include "engine/director/actions/RepeatForever.h"
#include "engine/director/actions/Sequence.h"
#include "engine/input/Touch.h"
#include "ui/RQTableViewCell.h"
#include "ui/RQTableViewDataSource.h"
#include "ui/RQTableViewDelegate.h"

using engine::Node;
using engine::Rect;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;

namespace {
// The children of a gacha row that hold its two pictures: tag 2 × row and 2 × row + 1, each with
// the picture two levels down under this tag.
constexpr int kGachaPictureTag = 1000;
}  // namespace

RQTableView* RQTableView::create(RQTableViewDataSource* dataSource, const Size& viewSize, Node* container) {
    auto* table = new (std::nothrow) RQTableView();
    if (!table) return nullptr;
    if (!table->initWithViewSize(viewSize, container)) {
        table->release();
        return nullptr;
    }
    table->autorelease();
    // The data source goes in after the init and before the two layout calls, because both of them
    // ask it for the row count.
    table->setDataSource(dataSource);
    table->_updateCellPositions();
    table->_updateContentSize();
    return table;
}

RQTableView* RQTableView::create() {
    auto* table = new (std::nothrow) RQTableView();
    if (!table) return nullptr;
    if (!table->initWithViewSize(Size(), nullptr)) {
        table->release();
        return nullptr;
    }
    table->autorelease();
    return table;
}

RQTableView::RQTableView() = default;

RQTableView::~RQTableView() = default;

// The table makes itself the scroll view's delegate, so scroll reports reach its own overrides
// first; the owner hears of them through m_tableDelegate. Replacing the base delegate would stop
// the cells from being filled while scrolling.
bool RQTableView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!RQScrollView::initWithViewSize(viewSize, container)) return false;
    m_indices.clear();
    m_fillOrder = VerticalFillOrder::BOTTOM_UP;
    setDirection(Direction::VERTICAL);
    RQScrollView::setDelegate(this);
    return true;
}

// Asks the data source anew on each call, so after a data change the count can differ from the
// measured positions until _updateCellPositions runs. Without a data source the table counts as
// empty.
int64_t RQTableView::cellCount() { return m_dataSource ? m_dataSource->numberOfCellsInTableView(this) : 0; }

void RQTableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (m_fillOrder == order) return;
    m_fillOrder = order;
    // Used cells stand at positions of the old order, so they are laid out again. With no cells in
    // use there is nothing to move.
    if (!m_cellsUsed.empty()) reloadData();
}

void RQTableView::reloadData() { reloadKeeping(nullptr); }

// Rebuilds the table in one of two ways. Without showsAt, the used cells are recycled before the
// refill, so the data source can dequeue them at once. With it, they wait in m_keptCells, where
// takeKeptCell hands back a cell that already shows the wanted row, and those nobody claimed are
// recycled at the end.
void RQTableView::reloadKeeping(const std::function<bool(const RQTableViewCell&, int64_t)>& showsAt) {
    // Forgetting the direction makes _updateContentSize see a change and put the offset back to
    // the start.
    m_oldDirection = Direction::NONE;
    // A copy: the delegate may look at the table while it hears about each cell.
    const std::vector<RefPtr<RQTableViewCell>> used = m_cellsUsed;
    if (showsAt) {
        m_keptCells = used;
    } else {
        for (const RefPtr<RQTableViewCell>& cell : used) recycle(cell.get());
    }
    m_indices.clear();
    m_cellsUsed.clear();
    m_isUsedCellsDirty = false;
    m_showsAt = showsAt;
    _updateCellPositions();
    _updateContentSize();
    // This call does the refill. An empty table skips it, and cells that were kept then fall
    // through to the recycling below.
    if (cellCount() > 0) scrollViewDidScroll(this);
    // Kept cells are on offer during the reload only; with this empty, takeKeptCell returns null
    // and later updates go to the data source.
    m_showsAt = nullptr;
    const std::vector<RefPtr<RQTableViewCell>> left = std::move(m_keptCells);
    m_keptCells.clear();
    for (const RefPtr<RQTableViewCell>& cell : left) recycle(cell.get());
}

// Retires a cell without touching m_cellsUsed or m_indices, which reloadKeeping clears as a whole;
// _moveCellOutOfSight is the variant for a single cell that also updates both. The delegate is
// told before reset(), while the cell still has its state and its parent.
void RQTableView::recycle(RQTableViewCell* cell) {
    const RefPtr<RQTableViewCell> keep(cell);
    if (m_tableDelegate) m_tableDelegate->tableCellWillRecycle(this, cell);
    m_cellsFreed.push_back(keep);
    cell->reset();
    if (cell->getParent() == getContainer()) getContainer()->removeChild(cell, true);
}

// Gives out the first kept cell that showsAt accepts for this row. It leaves the list at once, so
// one cell cannot serve two rows.
RQTableViewCell* RQTableView::takeKeptCell(int64_t idx) {
    if (!m_showsAt) return nullptr;
    for (auto it = m_keptCells.begin(); it != m_keptCells.end(); ++it) {
        if (!m_showsAt(**it, idx)) continue;
        RQTableViewCell* cell = it->get();
        // The table still holds it: the cell lives on as the container's child.
        m_keptCells.erase(it);
        return cell;
    }
    return nullptr;
}

// Replaces just the cells that the predicate calls changed, leaving the offset alone. A false
// result means nothing was touched because the layout no longer fits the row count. The stale
// indexes are gathered before the first update, since updateCellAtIndex alters m_cellsUsed, the
// list being searched.
bool RQTableView::refreshCells(const std::function<bool(const RQTableViewCell&)>& unchanged) {
    if (!keepsLayout()) return false;
    for (const int64_t idx : staleCells(unchanged)) updateCellAtIndex(idx);
    return true;
}

// The positions hold one entry more than there are rows, so 5 rows need 6 entries. Only the count
// is compared: a row whose size changed goes unnoticed here.
bool RQTableView::keepsLayout() {
    const int64_t count = cellCount();
    return m_dataSource && count > 0 && m_cellsPositions.size() == static_cast<std::size_t>(count) + 1;
}

std::vector<int64_t> RQTableView::staleCells(const std::function<bool(const RQTableViewCell&)>& unchanged) const {
    std::vector<int64_t> stale;
    for (const RefPtr<RQTableViewCell>& cell : m_cellsUsed) {
        if (!unchanged(*cell)) stale.push_back(cell->getIdx());
    }
    return stale;
}

// Finds shown cells only; a row out of view gives null even when its index is valid. The search is
// linear because m_cellsUsed may be unsorted between scroll reports.
RQTableViewCell* RQTableView::cellAtIndex(int64_t idx) {
    if (!m_indices.contains(idx)) return nullptr;
    for (const RefPtr<RQTableViewCell>& cell : m_cellsUsed)
        if (cell->getIdx() == idx) return cell.get();
    return nullptr;
}

void RQTableView::updateCellAtIndex(int64_t idx) {
    if (idx < 0 || !m_dataSource) return;
    const int64_t count = cellCount();
    if (count == 0 || idx >= count) return;
    // The old cell is queued before a new one is requested, so the data source may get that same
    // cell back from dequeueCell.
    if (RQTableViewCell* old = cellAtIndex(idx)) _moveCellOutOfSight(old);
    RQTableViewCell* cell = takeKeptCell(idx);
    if (!cell) cell = m_dataSource->tableCellAtIndex(this, idx);
    if (!cell) {
        // The row stays out of m_indices, so the next scroll report that covers it asks again.
        engine::log("RQTableView: the data source gave no cell for index %lld", static_cast<long long>(idx));
        return;
    }
    _setIndexForCell(idx, cell);
    _addCellIfNecessary(cell);
}

// The data source has to count the new row already, because the index is checked against its
// current count. If the row's index is on show, the cells from that place in m_cellsUsed on move
// up by one index before the new cell is added.
void RQTableView::insertCellAtIndex(int64_t idx) {
    if (idx < 0 || !m_dataSource) return;
    const int64_t count = cellCount();
    if (count == 0 || idx >= count) return;
    if (RQTableViewCell* at = cellAtIndex(idx)) {
        const auto first = std::find(m_cellsUsed.begin(), m_cellsUsed.end(), at) - m_cellsUsed.begin();
        for (auto i = static_cast<std::size_t>(first); i < m_cellsUsed.size(); ++i) {
            RQTableViewCell* moved = m_cellsUsed[i].get();
            m_indices.erase(moved->getIdx());
            _setIndexForCell(moved->getIdx() + 1, moved);
        }
        // The new indexes go in only after all the old ones are out. With cells 3, 4, 5 becoming
        // 4, 5, 6, adding 4 inside the first loop would see it erased again when the next cell
        // gives up its old index 4.
        for (auto i = static_cast<std::size_t>(first); i < m_cellsUsed.size(); ++i)
            m_indices.insert(m_cellsUsed[i]->getIdx());
    }
    RQTableViewCell* cell = m_dataSource->tableCellAtIndex(this, idx);
    if (cell) {
        _setIndexForCell(idx, cell);
        _addCellIfNecessary(cell);
    } else {
        engine::log("RQTableView: the data source gave no cell for index %lld", static_cast<long long>(idx));
    }
    _updateCellPositions();
    _updateContentSize();
}

void RQTableView::removeCellAtIndex(int64_t idx) {
    if (idx < 0 || !m_dataSource) return;
    const int64_t count = cellCount();
    if (count == 0 || idx >= count) return;
    RQTableViewCell* cell = cellAtIndex(idx);
    if (!cell) return;
    const auto first = std::find(m_cellsUsed.begin(), m_cellsUsed.end(), cell) - m_cellsUsed.begin();
    // Taking the cell out of m_cellsUsed closes the gap, so first now names the cell that stood
    // after it. With cells 2, 3, 4, 5 and row 3 removed, first is 1 and points at cell 4, which
    // becomes 3, while 5 becomes 4.
    _moveCellOutOfSight(cell);
    m_indices.erase(idx);
    // Measured before the shift below, because _setIndexForCell reads these positions.
    _updateCellPositions();
    // Every cell that followed the removed one moves up by one, the one right after it included.
    for (auto i = static_cast<std::size_t>(first); i < m_cellsUsed.size(); ++i) {
        RQTableViewCell* moved = m_cellsUsed[i].get();
        m_indices.erase(moved->getIdx());
        _setIndexForCell(moved->getIdx() - 1, moved);
    }
    for (auto i = static_cast<std::size_t>(first); i < m_cellsUsed.size(); ++i)
        m_indices.insert(m_cellsUsed[i]->getIdx());
}

// Hands out the cell that has waited longest, or null when none waits and the caller has to make
// one.
RQTableViewCell* RQTableView::dequeueCell() {
    if (m_cellsFreed.empty()) return nullptr;
    RQTableViewCell* cell = m_cellsFreed.front().get();
    // Dropping the queue entry could release the last reference, so the cell is retained across it
    // and then left to the autorelease pool. A caller who wants it for longer has to hold it.
    cell->retain();
    m_cellsFreed.pop_front();
    cell->autorelease();
    return cell;
}

// ---- layout

void RQTableView::_updateCellPositions() {
    // Stores the running sum of the row sizes along the scroll axis, with the total as an extra
    // last entry. Heights of 40, 60 and 50 give 0, 40, 100, 150, so row i spans entries i and i +
    // 1. Every row's size is asked for, whether it is visible or not.
    const int64_t count = cellCount();
    m_cellsPositions.resize(static_cast<std::size_t>(std::max<int64_t>(count, 0)) + 1, 0.f);
    float current = 0.f;
    for (int64_t i = 0; i < count; ++i) {
        m_cellsPositions[static_cast<std::size_t>(i)] = current;
        const Size size = m_dataSource->tableCellSizeForIndex(this, i);
        current += isHorizontal() ? size.width : size.height;
    }
    m_cellsPositions.back() = current;
}

// Reads the total from the measured positions, so _updateCellPositions has to run first. Across
// the scroll axis the content is as large as the view.
void RQTableView::_updateContentSize() {
    Size size;
    const int64_t count = cellCount();
    if (count > 0) {
        const float total = positionAt(count);
        size = isHorizontal() ? Size(total, getViewSize().height) : Size(getViewSize().width, total);
    }
    setContentSize(size);
    // The offset is reset only when the direction differs from the last layout or a reload cleared
    // it; otherwise inserting a row would throw the user back to the start.
    if (m_oldDirection != getDirection()) {
        if (isHorizontal())
            setContentOffset(Vec2(0.f, 0.f));
        else
            setContentOffset(Vec2(0.f, minContainerOffset().y));
        m_oldDirection = getDirection();
    }
}

// Clamps instead of failing: a negative index gives the first entry and one past the end gives the
// total length. With positions 0, 40, 100, 150, index 3 and index 9 both give 150.
float RQTableView::positionAt(int64_t idx) const {
    if (m_cellsPositions.empty()) return 0.f;
    if (idx < 0) return m_cellsPositions.front();
    const auto i = static_cast<std::size_t>(idx);
    return i < m_cellsPositions.size() ? m_cellsPositions[i] : m_cellsPositions.back();
}

Vec2 RQTableView::__offsetFromIndex(int64_t idx) const {
    return isHorizontal() ? Vec2(positionAt(idx), 0.f) : Vec2(0.f, positionAt(idx));
}

Vec2 RQTableView::_offsetFromIndex(int64_t idx) {
    Vec2 offset = __offsetFromIndex(idx);
    // Positions run from the first row while y grows upwards, so top-down order mirrors them. In a
    // container 150 high, row 0 of height 40 lands at 150 - 0 - 40 = 110 and a last row starting
    // at 100 with height 50 lands at 0.
    if (m_fillOrder == VerticalFillOrder::TOP_DOWN && m_dataSource) {
        const Size cellSize = m_dataSource->tableCellSizeForIndex(this, idx);
        offset.y = getContainer()->getContentSize().height - offset.y - cellSize.height;
    }
    return offset;
}

// Binary search for the row whose span holds the point, both ends included. With positions 0, 40,
// 100, 150, a search for 70 tries row 1 first and finds it, and 100, the edge shared by rows 1 and
// 2, also gives row 1. A point before the start gives 0, one past the end gives -1.
int64_t RQTableView::__indexFromOffset(Vec2 offset) const {
    const int64_t count = static_cast<int64_t>(m_cellsPositions.size()) - 1;
    const float search = isHorizontal() ? offset.x : offset.y;
    int64_t low = 0;
    int64_t high = count - 1;
    while (high >= low) {
        const int64_t index = low + (high - low) / 2;
        const float cellStart = m_cellsPositions[static_cast<std::size_t>(index)];
        const float cellEnd = m_cellsPositions[static_cast<std::size_t>(index) + 1];
        if (search >= cellStart && search <= cellEnd) return index;
        if (search < cellStart)
            high = index - 1;
        else
            low = index + 1;
    }
    return low <= 0 ? 0 : -1;
}

int64_t RQTableView::_indexFromOffset(Vec2 offset) const {
    // One less than the row count, so -1 for an empty table. The search answers 0 there, which
    // exceeds this limit and becomes -1, meaning no row.
    const int64_t maxIdx = static_cast<int64_t>(m_cellsPositions.size()) - 2;
    if (m_fillOrder == VerticalFillOrder::TOP_DOWN) offset.y = getContainer()->getContentSize().height - offset.y;
    int64_t index = __indexFromOffset(offset);
    if (index != -1) {
        index = std::max<int64_t>(0, index);
        if (index > maxIdx) index = -1;
    }
    return index;
}

// The zero anchor makes the position the cell's lower left corner, as _offsetFromIndex computes
// it. m_indices is not updated here; callers do that.
void RQTableView::_setIndexForCell(int64_t idx, RQTableViewCell* cell) {
    cell->setAnchorPoint(Vec2(0.f, 0.f));
    cell->setPosition(_offsetFromIndex(idx));
    cell->setIdx(idx);
}

void RQTableView::_addCellIfNecessary(RQTableViewCell* cell) {
    // A cell kept through a reload is still a child of the container and must not be added a
    // second time.
    if (cell->getParent() != getContainer()) getContainer()->addChild(cell);
    m_cellsUsed.emplace_back(cell);
    m_indices.insert(cell->getIdx());
    // The cell went to the end of the list whatever its index, so the order has to be restored
    // before code relies on it.
    m_isUsedCellsDirty = true;
}

// Retires one cell and removes it from both the list and the index set. The local reference keeps
// it alive while the list lets go of it, and its index is read for the erase before reset() runs.
void RQTableView::_moveCellOutOfSight(RQTableViewCell* cell) {
    RefPtr<RQTableViewCell> keep(cell);
    if (m_tableDelegate) m_tableDelegate->tableCellWillRecycle(this, cell);
    m_cellsFreed.push_back(keep);
    auto it = std::find(m_cellsUsed.begin(), m_cellsUsed.end(), cell);
    if (it != m_cellsUsed.end()) m_cellsUsed.erase(it);
    m_isUsedCellsDirty = true;
    m_indices.erase(cell->getIdx());
    cell->reset();
    if (cell->getParent() == getContainer()) getContainer()->removeChild(cell, true);
}

// ---- colour change, offsets, animation

void RQTableView::setTextColorChange(bool on, double window, int shift) {
    // Only stores the settings; labels change colour at the next scroll report.
    m_colorChange = on;
    m_colorWindow = window;
    m_colorShift = shift;
}

// Returns a place in m_cellsUsed, not a row index, or -1. In a horizontal table it looks for the
// cell whose left edge is within half a window of the slot m_colorShift cells into the view. With
// cells 100 wide, a shift of 2 and an offset of -300, cell 5 gives -300 - 200 + 500 = 0 and is
// marked. Cells without a delegate are passed over.
int RQTableView::findMarkedCell() const {
    const Vec2 offset = getContentOffset();
    const float slot = isHorizontal() ? positionAt(m_colorShift) : 0.f;
    for (std::size_t j = 0; j < m_cellsUsed.size(); ++j) {
        const RQTableViewCell* cell = m_cellsUsed[j].get();
        if (!cell->getDelegate()) continue;
        const float start = isHorizontal() ? positionAt(cell->getIdx()) : 0.f;
        const int v = static_cast<int>(offset.x - slot + start);
        if (v >= -m_colorWindow / 2.0 && v <= m_colorWindow / 2.0) return static_cast<int>(j);
    }
    return -1;
}

int RQTableView::colorChangeIndex() const { return findMarkedCell(); }

int RQTableView::colorChangeCellIdx() const {
    const int j = findMarkedCell();
    return j < 0 ? -1 : static_cast<int>(m_cellsUsed[static_cast<std::size_t>(j)]->getIdx());
}

void RQTableView::setContentOffsetIdx(int64_t idx) {
    const Vec2 offset = _offsetFromIndex(idx);
    // The container moves left to bring a later cell to the left edge, hence the negated x: a cell
    // starting at 300 needs an offset of -300.
    setContentOffset(Vec2(-offset.x, offset.y), true);
}

void RQTableView::updateGachaCellAnimation(int64_t row) {
    if (!m_indices.contains(row)) return;
    RQTableViewCell* cell = cellAtIndex(row);
    if (!cell) return;
    // Row 3, for example, looks for the children tagged 6 and 7. A picture missing at any level is
    // skipped.
    for (int64_t tag : {2 * row, 2 * row + 1}) {
        Node* node = cell->getChildByTag(static_cast<int>(tag));
        if (node) node = node->getChildByTag(kGachaPictureTag);
        if (node) node = node->getChildByTag(kGachaPictureTag);
        if (!node) continue;
        // Repeated calls would otherwise pile up several endless fades on the same picture.
        node->stopAllActions();
        // One round takes 0.8 + 0.1 + 0.5 + 0.2 = 1.6 seconds.
        node->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeTo::create(0.8f, 90), engine::DelayTime::create(0.1f),
                                     engine::FadeIn::create(0.5f), engine::DelayTime::create(0.2f))));
    }
}

// ---- scroll reports

void RQTableView::scrollViewDidScroll(RQScrollView*) {
    const int64_t count = cellCount();
    if (count == 0) return;
    // The trimming loops below look only at the two ends of the list, which works only when it is
    // in index order.
    sortUsedCells();
    if (m_tableDelegate) m_tableDelegate->scrollViewDidScroll(this);

    const Node* container = getContainer();
    const Size& view = getViewSize();
    // Negating the container's offset gives the view's lower left corner in container terms.
    // Bottom-up with rows at 0, 40, 100, 150, a view 100 high and an offset of -50, the range runs
    // from 50 to 150, which is rows 1 to 2.
    Vec2 offset = -getContentOffset();
    const int64_t maxIdx = std::max<int64_t>(count - 1, 0);
    // In top-down order the first visible row is at the view's upper edge, so the search starts
    // there and the height is taken off again for the last row. Dividing by the scale turns view
    // lengths into container lengths.
    if (m_fillOrder == VerticalFillOrder::TOP_DOWN) offset.y += view.height / container->getScaleY();
    int64_t startIdx = _indexFromOffset(offset);
    // No row at this point means it lies past the end, so the last row stands in.
    if (startIdx == -1) startIdx = count - 1;
    if (m_fillOrder == VerticalFillOrder::TOP_DOWN)
        offset.y -= view.height / container->getScaleY();
    else
        offset.y += view.height / container->getScaleY();
    offset.x += view.width / container->getScaleX();
    int64_t endIdx = _indexFromOffset(offset);
    if (endIdx == -1) endIdx = count - 1;

    while (!m_cellsUsed.empty() && m_cellsUsed.front()->getIdx() < startIdx) _moveCellOutOfSight(m_cellsUsed.front().get());
    while (!m_cellsUsed.empty()) {
        const int64_t idx = m_cellsUsed.back()->getIdx();
        if (idx > maxIdx || idx <= endIdx) break;
        _moveCellOutOfSight(m_cellsUsed.back().get());
    }
    // Rows already on show keep their cells; the others are fetched and appended, which leaves the
    // list unsorted until the next sortUsedCells.
    for (int64_t i = startIdx; i <= endIdx; ++i) {
        if (m_indices.contains(i)) continue;
        updateCellAtIndex(i);
    }

    if (m_colorChange && m_cellsUsed.size() > static_cast<std::size_t>(std::max(m_colorShift, 0))) {
        const int marked = colorChangeIndex();
        // The copy has the same order as the list that marked was found in, and keeps the cells
        // alive while their delegates are called.
        const std::vector<RefPtr<RQTableViewCell>> used = m_cellsUsed;
        for (std::size_t j = 0; j < used.size(); ++j) {
            RQTableViewCellDelegate* cellDelegate = used[j]->getDelegate();
            if (!cellDelegate) continue;
            if (static_cast<int>(j) == marked)
                cellDelegate->changeLabelColor(engine::Color4B(0, 0, 0, 255));
            else
                cellDelegate->combackLabelColor();
        }
    }
}

void RQTableView::sortUsedCells() {
    // Spares the sort on scroll reports during which no cell came or went.
    if (!m_isUsedCellsDirty) return;
    std::sort(m_cellsUsed.begin(), m_cellsUsed.end(),
              [](const RefPtr<RQTableViewCell>& a, const RefPtr<RQTableViewCell>& b) { return a->getIdx() < b->getIdx(); });
    m_isUsedCellsDirty = false;
}

void RQTableView::scrollViewDidScrollEnd(RQScrollView*) {
    if (m_colorChange && !m_cellsUsed.empty()) {
        // The slot counts cells in order: after a scroll backwards the newest cells stand last.
        sortUsedCells();
        const int marked = colorChangeIndex();
        // Snaps the list so that the marked cell rests in its slot: with the marked cell fifth in
        // the list (4) and a shift of 2, the cell at place 2 is scrolled to the edge. When nothing
        // is marked, -1 - 2 is raised to 0 and the first used cell is taken.
        const auto slot = static_cast<std::size_t>(std::max(0, marked - m_colorShift));
        if (slot < m_cellsUsed.size()) setContentOffsetIdx(m_cellsUsed[slot]->getIdx());
    }
    if (m_tableDelegate) m_tableDelegate->scrollViewDidScrollEnd(this);
}

void RQTableView::scrollViewDidScrollTencionLeft(RQScrollView*) {
    if (m_tableDelegate) m_tableDelegate->scrollViewDidScrollTencionLeft(this);
}

void RQTableView::scrollViewDidScrollTencionRight(RQScrollView*) {
    if (m_tableDelegate) m_tableDelegate->scrollViewDidScrollTencionRight(this);
}

// ---- touches

bool RQTableView::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    // A hidden ancestor hides the table as well, so the whole parent chain is checked before the
    // touch is accepted.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    // The base view goes first so that getTouchCount already includes this finger.
    const bool claimed = RQScrollView::onTouchBegan(touch, event);
    if (getTouchCount() == 1) {
        // The point is converted into the container's space, where the cell positions are
        // measured. A point on no row, or on a row without a cell, leaves no touched cell.
        const int64_t index = _indexFromOffset(getContainer()->convertTouchToNodeSpace(touch));
        m_touchedCell = index == -1 ? nullptr : cellAtIndex(index);
        if (m_touchedCell && m_tableDelegate) m_tableDelegate->tableCellHighlight(this, m_touchedCell.get());
    } else if (m_touchedCell) {
        // A second finger ends the tap. The member is emptied before the delegate is called, so a
        // call back into the table finds no touched cell, while the local reference keeps the cell
        // alive.
        const RefPtr<RQTableViewCell> cell = std::move(m_touchedCell);
        m_touchedCell = nullptr;
        if (m_tableDelegate) m_tableDelegate->tableCellUnhighlight(this, cell.get());
    }
    return claimed;
}

void RQTableView::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    // The base view decides whether the finger has moved far enough to drag, so isTouchMoved is
    // read after it. Until then the cell stays highlighted and can still be tapped.
    RQScrollView::onTouchMoved(touch, event);
    if (m_touchedCell && isTouchMoved()) {
        const RefPtr<RQTableViewCell> cell = std::move(m_touchedCell);
        m_touchedCell = nullptr;
        if (m_tableDelegate) m_tableDelegate->tableCellUnhighlight(this, cell.get());
    }
}

void RQTableView::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    if (!isVisible()) {
        // Only lets go of the finger.
        RQScrollView::onTouchEnded(touch, event);
        return;
    }
    // A cell still held here means that no drag and no second finger ended the press.
    if (m_touchedCell) {
        const RefPtr<RQTableViewCell> cell = std::move(m_touchedCell);
        m_touchedCell = nullptr;
        Rect box = getBoundingBox();
        // The bounding box is in the parent's space while the touch location is in world space, so
        // the origin is converted before the test.
        if (getParent()) box.origin = getParent()->convertToWorldSpace(box.origin);
        if (box.containsPoint(touch->getLocation()) && m_tableDelegate) {
            m_tableDelegate->tableCellUnhighlight(this, cell.get());
            m_tableDelegate->tableCellTouched(this, cell.get());
        }
    }
    RQScrollView::onTouchEnded(touch, event);
}

// A cancelled touch takes the highlight off but never reports the cell as touched.
void RQTableView::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
    RQScrollView::onTouchCancelled(touch, event);
    if (m_touchedCell) {
        const RefPtr<RQTableViewCell> cell = std::move(m_touchedCell);
        m_touchedCell = nullptr;
        if (m_tableDelegate) m_tableDelegate->tableCellUnhighlight(this, cell.get());
    }
}
