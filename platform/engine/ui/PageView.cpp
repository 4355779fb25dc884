/*
 * Lays pages side by side in the scroll view's inner container and turns between them. Page i sits
 * at i times the view width, so showing it means moving the container to minus that offset.
 * m_current is the page last settled on, and m_target the one being scrolled to, or -1. A release
 * picks a target, scrollToPage starts the movement, and update notices its end and calls arrive,
 * which reports the turn.
 */
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/CreateNode.h"

namespace engine::ui {

PageView* PageView::create() { return createNode<PageView>(); }

bool PageView::init() {
    if (!ScrollView::init()) return false;
    setDirection(Direction::HORIZONTAL);
    setBounceEnabled(true);
    setInertiaScrollEnabled(false);
    return true;
}

void PageView::onSizeChanged() {
    ScrollView::onSizeChanged();
    layoutPages();
}

void PageView::layoutPages() {
    // The size can change before the inner container exists.
    if (!getInnerContainer()) return;
    const Size& view = getContentSize();
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        Widget* page = m_pages[i];
        page->ignoreContentAdaptWithSize(false);
        page->setContentSize(view);
        page->setAnchorPoint(Vec2(0, 0));
        page->setPosition(Vec2(view.width * static_cast<float>(i), 0.f));
    }
    // With three pages in a view 200 wide, the pages start at 0, 200 and 400 and the container is
    // 600 wide. With no pages it keeps the width of one.
    setInnerContainerSize(Size(view.width * static_cast<float>(std::max<std::size_t>(1, m_pages.size())), view.height));
    if (m_current >= 0) setInnerContainerPosition(offsetOf(m_current));
}

void PageView::addPage(Widget* page) { insertPage(page, static_cast<int>(m_pages.size())); }

void PageView::insertPage(Widget* page, int index) {
    if (!page || std::find(m_pages.begin(), m_pages.end(), page) != m_pages.end()) return;
    index = std::clamp(index, 0, static_cast<int>(m_pages.size()));
    getInnerContainer()->addChild(page);
    m_pages.insert(m_pages.begin() + index, page);
    // The first page becomes current. After that, the page being shown stays current: with page 1
    // showing, an insert at 0 or 1 makes it page 2.
    if (m_current < 0)
        m_current = 0;
    else if (index <= m_current && m_pages.size() > 1)
        ++m_current;
    layoutPages();
}

void PageView::removePage(Widget* page) {
    auto it = std::find(m_pages.begin(), m_pages.end(), page);
    if (it == m_pages.end()) return;
    std::ptrdiff_t index = it - m_pages.begin();
    m_pages.erase(it);
    getInnerContainer()->removeChild(page, true);
    // Removing an earlier page shifts the current index down with its page. Removing the current
    // page shows the one after it, or the one before if it was last.
    if (m_pages.empty())
        m_current = -1;
    else if (index < m_current || m_current >= static_cast<std::ptrdiff_t>(m_pages.size()))
        --m_current;
    layoutPages();
}

void PageView::removePageAtIndex(std::ptrdiff_t index) {
    if (Widget* page = getItem(index)) removePage(page);
}

void PageView::removeAllPages() {
    for (Widget* page : m_pages) getInnerContainer()->removeChild(page, true);
    m_pages.clear();
    m_current = -1;
    layoutPages();
}

Widget* PageView::getItem(std::ptrdiff_t index) const {
    if (index < 0 || index >= static_cast<std::ptrdiff_t>(m_pages.size())) return nullptr;
    return m_pages[static_cast<std::size_t>(index)];
}

Vec2 PageView::offsetOf(std::ptrdiff_t index) const {
    return Vec2(-getContentSize().width * static_cast<float>(index), getInnerContainerPosition().y);
}

float PageView::getCustomScrollThreshold() const {
    return m_threshold > 0.f ? m_threshold : getContentSize().width / 4.f;
}

void PageView::setCurrentPageIndex(std::ptrdiff_t index) {
    if (m_pages.empty()) return;
    index = std::clamp<std::ptrdiff_t>(index, 0, static_cast<std::ptrdiff_t>(m_pages.size()) - 1);
    // Jumps without a TURNING event: the target is cleared, so arrive has nothing to report.
    stopAutoScroll();
    m_target = -1;
    m_current = index;
    setInnerContainerPosition(offsetOf(index));
}

void PageView::scrollToPage(std::ptrdiff_t index, float time) {
    if (m_pages.empty()) return;
    index = std::clamp<std::ptrdiff_t>(index, 0, static_cast<std::ptrdiff_t>(m_pages.size()) - 1);
    m_target = index;
    startAutoScroll(offsetOf(index), time, true, false);
    // If no scroll is running after the call, update would see no end to it, so the arrival is
    // handled here.
    if (!isAutoScrolling()) arrive();
}

void PageView::arrive() {
    if (m_target < 0) return;
    std::ptrdiff_t target = m_target;
    // Cleared before the callback, which may itself start another turn.
    m_target = -1;
    // Sliding back to the same page is no turn and sends no event.
    if (target == m_current) return;
    m_current = target;
    ccPageViewCallback callback = m_pageCallback;
    // The callback may replace itself or release this view, hence the local copy and the extra
    // reference.
    RefPtr<PageView> keep(this);
    if (callback) callback(this, EventType::TURNING);
}

void PageView::handlePress(const Vec2& location) {
    ScrollView::handlePress(location);
    // A touch during a turn drops the target, so that turn is never reported.
    m_target = -1;
    m_pressOffset = getInnerContainerPosition();
    m_pressTime = m_clock;
}

void PageView::handleRelease() {
    if (!isScrolling()) return;
    ScrollView::handleRelease();
    // Stops any movement the base class started on release, so that only the page turn below moves
    // the container.
    stopAutoScroll();
    if (m_pages.empty()) return;
    float moved = getInnerContainerPosition().x - m_pressOffset.x;
    // Counts at least one sixtieth of a second, which avoids dividing by zero when press and
    // release share a clock value.
    double held = std::max(m_clock - m_pressTime, 1.0 / 60.0);
    float speed = static_cast<float>(moved / held);
    // A quick flick turns too, once it is more than a jitter.
    const float threshold = getCustomScrollThreshold();
    // In a view 400 wide with the default threshold of 100, a drag over 100 turns at any speed,
    // and one over 25 turns only if faster than TURN_SPEED.
    const bool flick = std::abs(moved) > threshold / 4.f;
    std::ptrdiff_t page = m_current;
    // Dragging left moves the container towards negative x and brings the next page. Going past
    // either end is clamped in scrollToPage.
    if (moved < -threshold || (flick && speed < -TURN_SPEED)) ++page;
    if (moved > threshold || (flick && speed > TURN_SPEED)) --page;
    scrollToPage(page, TURN_SECONDS);
}

void PageView::update(float dt) {
    m_clock += dt;
    // Read before the base update, since only the change from scrolling to stopped marks an
    // arrival.
    bool wasAuto = isAutoScrolling();
    ScrollView::update(dt);
    if (wasAuto && !isAutoScrolling()) arrive();
}

}  // namespace engine::ui
