#include "engine/extension/TableView.h"

#include <algorithm>

#include "engine/base/CreateNode.h"
#include "engine/input/Touch.h"

namespace engine::extension {

TableView* TableView::create() { return create(nullptr, Size(), nullptr); }

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize) {
    return create(dataSource, viewSize, nullptr);
}

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize, Node* container) {
    TableView* table =
        createNodeWith<TableView>([&](TableView* view) { return view->initWithViewSize(viewSize, container); });
    if (!table) return nullptr;
    table->setDataSource(dataSource);
    if (dataSource) {
        table->updateCellPositions();
        table->updateContentSize();
    }
    return table;
}

bool TableView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!ScrollView::initWithViewSize(viewSize, container)) return false;
    m_indices.clear();
    m_fillOrder = VerticalFillOrder::BOTTOM_UP;
    setDirection(Direction::VERTICAL);
    ScrollView::setDelegate(this);
    return true;
}

TableView::~TableView() = default;

ssize_t TableView::cellCount() { return m_dataSource ? std::max<ssize_t>(0, m_dataSource->numberOfCellsInTableView(this)) : 0; }

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (order == m_fillOrder) return;
    m_fillOrder = order;
    if (!m_used.empty()) reloadData();
}

// ---- positions

void TableView::updateCellPositions() {
    const ssize_t count = cellCount();
    m_positions.assign(static_cast<std::size_t>(count) + 1, 0.f);
    float at = 0.f;
    for (ssize_t i = 0; i < count; ++i) {
        m_positions[static_cast<std::size_t>(i)] = at;
        Size size = m_dataSource->tableCellSizeForIndex(this, i);
        at += m_direction == Direction::HORIZONTAL ? size.width : size.height;
    }
    m_positions[static_cast<std::size_t>(count)] = at;
}

void TableView::updateContentSize() {
    const ssize_t count = cellCount();
    Size size;
    if (count > 0 && !m_positions.empty()) {
        float total = m_positions.back();
        size = m_direction == Direction::HORIZONTAL ? Size(total, m_viewSize.height) : Size(m_viewSize.width, total);
    }
    setContentSize(size);
    if (!m_offsetSet || m_oldDirection != m_direction) {
        if (m_direction == Direction::HORIZONTAL)
            setContentOffset(Vec2(0, 0));
        else
            setContentOffset(Vec2(0, minContainerOffset().y));
        m_oldDirection = m_direction;
        m_offsetSet = true;
    }
}

Vec2 TableView::rawOffsetFromIndex(ssize_t idx) const {
    if (idx < 0 || static_cast<std::size_t>(idx) >= m_positions.size()) return Vec2();
    float at = m_positions[static_cast<std::size_t>(idx)];
    return m_direction == Direction::HORIZONTAL ? Vec2(at, 0.f) : Vec2(0.f, at);
}

Vec2 TableView::offsetFromIndex(ssize_t idx) const {
    Vec2 offset = rawOffsetFromIndex(idx);
    if (m_fillOrder == VerticalFillOrder::TOP_DOWN && m_dataSource && m_direction != Direction::HORIZONTAL) {
        Size cell = m_dataSource->tableCellSizeForIndex(const_cast<TableView*>(this), idx);
        offset.y = m_container->getContentSize().height - offset.y - cell.height;
    }
    return offset;
}

ssize_t TableView::rawIndexFromOffset(const Vec2& offset) const {
    const ssize_t count = static_cast<ssize_t>(m_positions.size()) - 1;
    if (count <= 0) return -1;
    const float value = m_direction == Direction::HORIZONTAL ? offset.x : offset.y;
    ssize_t low = 0, high = count - 1;
    while (high >= low) {
        ssize_t middle = low + (high - low) / 2;
        float start = m_positions[static_cast<std::size_t>(middle)];
        float end = m_positions[static_cast<std::size_t>(middle) + 1];
        if (value >= start && value <= end) return middle;
        if (value < start)
            high = middle - 1;
        else
            low = middle + 1;
    }
    return low <= 0 ? 0 : -1;
}

ssize_t TableView::indexFromOffset(const Vec2& point) const {
    Vec2 offset = point;
    if (m_fillOrder == VerticalFillOrder::TOP_DOWN && m_direction != Direction::HORIZONTAL)
        offset.y = m_container->getContentSize().height - offset.y;
    ssize_t index = rawIndexFromOffset(offset);
    if (index == -1) return -1;
    index = std::max<ssize_t>(0, index);
    const ssize_t count = static_cast<ssize_t>(m_positions.size()) - 1;
    return index >= count ? -1 : index;
}

// ---- cells

void TableView::setIndexForCell(ssize_t idx, TableViewCell* cell) {
    cell->setAnchorPoint(Vec2(0, 0));
    cell->setPosition(offsetFromIndex(idx));
    cell->setIdx(idx);
}

void TableView::addCellIfNecessary(TableViewCell* cell) {
    if (cell->getParent() != m_container) m_container->addChild(cell);
    m_used.emplace_back(cell);
    m_indices.insert(cell->getIdx());
    m_usedUnsorted = true;
}

void TableView::moveCellOutOfSight(TableViewCell* cell) {
    RefPtr<TableViewCell> keep(cell);
    if (m_tableDelegate) m_tableDelegate->tableCellWillRecycle(this, cell);
    if (cell == m_touchedCell) m_touchedCell = nullptr;
    m_freed.push_back(keep);
    auto it = std::find(m_used.begin(), m_used.end(), keep);
    if (it != m_used.end()) m_used.erase(it);
    m_usedUnsorted = true;
    m_indices.erase(cell->getIdx());
    cell->reset();
    if (cell->getParent() == m_container) m_container->removeChild(cell, true);
}

TableViewCell* TableView::cellAtIndex(ssize_t idx) const {
    if (!m_indices.count(idx)) return nullptr;
    for (const RefPtr<TableViewCell>& cell : m_used)
        if (cell->getIdx() == idx) return cell.get();
    return nullptr;
}

void TableView::updateCellAtIndex(ssize_t idx) {
    if (idx < 0 || !m_dataSource) return;
    const ssize_t count = cellCount();
    if (count == 0 || idx >= count) return;
    if (TableViewCell* old = cellAtIndex(idx)) moveCellOutOfSight(old);
    TableViewCell* cell = m_dataSource->tableCellAtIndex(this, idx);
    if (!cell) return;
    setIndexForCell(idx, cell);
    addCellIfNecessary(cell);
}

void TableView::insertCellAtIndex(ssize_t idx) {
    if (idx < 0 || !m_dataSource) return;
    const ssize_t count = cellCount();
    if (count == 0 || idx >= count) return;
    sortUsed();
    if (TableViewCell* current = cellAtIndex(idx)) {
        auto it = std::find(m_used.begin(), m_used.end(), RefPtr<TableViewCell>(current));
        std::vector<TableViewCell*> moving;
        for (; it != m_used.end(); ++it) moving.push_back(it->get());
        for (auto rit = moving.rbegin(); rit != moving.rend(); ++rit) m_indices.erase((*rit)->getIdx());
        for (TableViewCell* cell : moving) {
            setIndexForCell(cell->getIdx() + 1, cell);
            m_indices.insert(cell->getIdx());
        }
    }
    TableViewCell* cell = m_dataSource->tableCellAtIndex(this, idx);
    if (cell) {
        setIndexForCell(idx, cell);
        addCellIfNecessary(cell);
    }
    updateCellPositions();
    updateContentSize();
}

void TableView::removeCellAtIndex(ssize_t idx) {
    if (idx < 0 || !m_dataSource) return;
    const ssize_t count = cellCount();
    if (count == 0 || idx >= count) return;
    sortUsed();
    TableViewCell* cell = cellAtIndex(idx);
    if (!cell) return;
    auto at = std::find(m_used.begin(), m_used.end(), RefPtr<TableViewCell>(cell));
    std::ptrdiff_t position = at - m_used.begin();
    moveCellOutOfSight(cell);
    m_indices.erase(idx);
    updateCellPositions();
    std::vector<TableViewCell*> following;
    for (std::size_t i = static_cast<std::size_t>(position); i < m_used.size(); ++i) following.push_back(m_used[i].get());
    for (TableViewCell* c : following) m_indices.erase(c->getIdx());
    for (TableViewCell* c : following) {
        setIndexForCell(c->getIdx() - 1, c);
        m_indices.insert(c->getIdx());
    }
}

TableViewCell* TableView::dequeueCell() {
    if (m_freed.empty()) return nullptr;
    TableViewCell* cell = m_freed.front().get();
    cell->retain();  // the free list's reference goes to the frame's autorelease pool
    m_freed.erase(m_freed.begin());
    cell->autorelease();
    return cell;
}

void TableView::reloadData() {
    m_offsetSet = false;
    std::vector<RefPtr<TableViewCell>> used = m_used;
    for (const RefPtr<TableViewCell>& cell : used) {
        if (m_tableDelegate) m_tableDelegate->tableCellWillRecycle(this, cell.get());
        m_freed.push_back(cell);
        cell->reset();
        if (cell->getParent() == m_container) m_container->removeChild(cell.get(), true);
    }
    m_touchedCell = nullptr;
    m_indices.clear();
    m_used.clear();
    updateCellPositions();
    updateContentSize();
    if (cellCount() > 0) scrollViewDidScroll(this);
}

void TableView::sortUsed() {
    if (!m_usedUnsorted) return;
    std::stable_sort(m_used.begin(), m_used.end(),
                     [](const RefPtr<TableViewCell>& a, const RefPtr<TableViewCell>& b) { return a->getIdx() < b->getIdx(); });
    m_usedUnsorted = false;
}

void TableView::scrollViewDidScroll(ScrollView*) {
    const ssize_t count = cellCount();
    if (count == 0) return;
    sortUsed();
    if (m_tableDelegate) m_tableDelegate->scrollViewDidScroll(this);

    const float sx = m_container->getScaleX(), sy = m_container->getScaleY();
    Vec2 point = getContentOffset() * -1.f;
    const bool topDown = m_fillOrder == VerticalFillOrder::TOP_DOWN;
    if (topDown) point.y += m_viewSize.height / sy;
    ssize_t start = indexFromOffset(point);
    if (start == -1) start = count - 1;
    if (topDown)
        point.y -= m_viewSize.height / sy;
    else
        point.y += m_viewSize.height / sy;
    point.x += m_viewSize.width / sx;
    ssize_t end = indexFromOffset(point);
    if (end == -1) end = count - 1;

    while (!m_used.empty() && m_used.front()->getIdx() < start) moveCellOutOfSight(m_used.front().get());
    const ssize_t last = std::max<ssize_t>(count - 1, 0);
    while (!m_used.empty()) {
        ssize_t idx = m_used.back()->getIdx();
        if (idx <= end || idx > last) break;
        moveCellOutOfSight(m_used.back().get());
    }
    for (ssize_t i = start; i <= end; ++i)
        if (!m_indices.count(i)) updateCellAtIndex(i);
}

// ---- touches

bool TableView::onTouchBegan(Touch* touch, Event* event) {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    bool claimed = ScrollView::onTouchBegan(touch, event);
    if (getTouchCount() == 1) {
        ssize_t index = indexFromOffset(m_container->convertTouchToNodeSpace(touch));
        m_touchedCell = index == -1 ? nullptr : cellAtIndex(index);
        if (m_touchedCell && m_tableDelegate) m_tableDelegate->tableCellHighlight(this, m_touchedCell);
    } else if (m_touchedCell) {
        if (m_tableDelegate) m_tableDelegate->tableCellUnhighlight(this, m_touchedCell);
        m_touchedCell = nullptr;
    }
    return claimed;
}

void TableView::onTouchMoved(Touch* touch, Event* event) {
    ScrollView::onTouchMoved(touch, event);
    if (m_touchedCell && isTouchMoved()) {
        if (m_tableDelegate) m_tableDelegate->tableCellUnhighlight(this, m_touchedCell);
        m_touchedCell = nullptr;
    }
}

void TableView::onTouchEnded(Touch* touch, Event* event) {
    if (!isVisible()) return;
    if (m_touchedCell) {
        Rect box = getBoundingBox();
        if (getParent()) box.origin = getParent()->convertToWorldSpace(box.origin);
        if (box.containsPoint(touch->getLocation()) && m_tableDelegate) {
            RefPtr<TableViewCell> keep(m_touchedCell);
            m_tableDelegate->tableCellUnhighlight(this, m_touchedCell);
            m_tableDelegate->tableCellTouched(this, keep.get());
        }
        m_touchedCell = nullptr;
    }
    ScrollView::onTouchEnded(touch, event);
}

void TableView::onTouchCancelled(Touch* touch, Event* event) {
    ScrollView::onTouchCancelled(touch, event);
    if (m_touchedCell) {
        if (m_tableDelegate) m_tableDelegate->tableCellUnhighlight(this, m_touchedCell);
        m_touchedCell = nullptr;
    }
}

}  // namespace engine::extension
