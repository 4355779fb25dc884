/*
 * Scrolls by moving one inner container inside the clipped view, with the container's position as
 * the scroll offset. Touches, either the view's own or those passed on from child widgets, go
 * through press, move and release handling, and a release decides between a glide, a pull-back and
 * rest. Scrolls started by program and pull-backs share one timed slide, which the frame update
 * advances along with glides. Both end up in moveTo, which sets the offset and reports scrolling
 * and edges. Frame time kept by the update also stamps the drag's moves, so release speed depends
 * on the update running.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Device.h"
#include "engine/base/CreateNode.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/input/Touch.h"

namespace engine::ui {

namespace {
// How the glide slows: the speed keeps this share per second (inside the edges, and beyond them).
constexpr float kGlideKeepPerSecond = 0.05f;
// Applied per frame as a power of the frame time: at 60 frames a second a glide beyond an edge
// keeps about 0.86 of its speed each frame, against 0.95 inside.
constexpr float kGlideKeepBeyondEdge = 1e-4f;
// Below this speed (points per second) a glide ends.
constexpr float kGlideStopSpeed = 20.f;
// A release faster than this glides.
constexpr float kGlideStartSpeed = 100.f;
constexpr float kMaxGlideSpeed = 6000.f;
// The moves that count for the speed at release.
constexpr double kSpeedWindow = 0.1;
// Moves made in the frame of the release span no time at all; this floor keeps the division
// finite. A single 10 point move then counts as 600 points a second.
constexpr double kMinSpeedSpan = 1.0 / 60.0;
constexpr float kEdgeResistance = 0.5f;
// Slack in points for the edge tests, so that rounding does not hide or repeat an arrival.
constexpr float kEpsilon = 1e-3f;
}  // namespace

ScrollView* ScrollView::create() { return createNode<ScrollView>(); }

bool ScrollView::init() {
    if (!Layout::init()) return false;
    m_inner = Layout::create();
    // With the anchor at the lower left corner, the position is the corner's offset itself, which
    // all the offset arithmetic here relies on.
    m_inner->setAnchorPoint(Vec2(0, 0));
    // m_inner is already set here, so the addChild overloads need isAddingOwnPart() to keep the
    // container from being added to itself.
    addOwnPart(m_inner, 1);
    setClippingEnabled(true);
    setTouchEnabled(true);
    m_bounce = false;
    // Glides, timed scrolls and the clock for release speed advance only in update().
    scheduleUpdate();
    return true;
}

void ScrollView::onSizeChanged() {
    Layout::onSizeChanged();
    // The size can change before init() has made the container; there is nothing to fit then.
    if (!m_inner) return;
    // The inner container is never smaller than the view; it keeps its top where it was.
    setInnerContainerSize(m_inner->getContentSize());
}

// Sizes below the view's are raised to it on each axis. The position is set directly and not
// through moveTo, so resizing sends no scroll reports.
void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    Size fitted(std::max(size.width, view.width), std::max(size.height, view.height));
    const Size old = m_inner->getContentSize();
    // How far the content was scrolled down from its top stays the same.
    float fromTop = old.empty() ? 0.f : view.height - (m_inner->getPositionY() + old.height);
    m_inner->setContentSize(fitted);
    // With a view 100 high and an inner height of 300 at y = -150, fromTop is -50; growing to 500
    // gives y = 100 - 500 + 50 = -350, still 50 away from the top offset of -400.
    Vec2 position(m_inner->getPositionX(), view.height - fitted.height - fromTop);
    m_inner->setPosition(clamp(position));
}

const Size& ScrollView::getInnerContainerSize() const { return m_inner->getContentSize(); }

// Takes the position as given: it is neither clamped to the edges nor restricted to the direction.
void ScrollView::setInnerContainerPosition(const Vec2& position) { moveTo(position); }

const Vec2& ScrollView::getInnerContainerPosition() const { return m_inner->getPosition(); }

void ScrollView::setLayoutType(Type type) { m_inner->setLayoutType(type); }

Vec2 ScrollView::minOffset() const {
    const Size& view = getContentSize();
    const Size& inner = m_inner->getContentSize();
    // A view 400 high with 1000 of content gives -600. The cap at 0 keeps the lower bound from
    // passing the upper one, which std::clamp requires.
    return Vec2(std::min(0.f, view.width - inner.width), std::min(0.f, view.height - inner.height));
}

Vec2 ScrollView::clamp(const Vec2& offset) const {
    Vec2 low = minOffset();
    return Vec2(std::clamp(offset.x, low.x, 0.f), std::clamp(offset.y, low.y, 0.f));
}

Vec2 ScrollView::alongDirection(const Vec2& delta) const {
    switch (m_direction) {
        case Direction::VERTICAL: return Vec2(0, delta.y);
        case Direction::HORIZONTAL: return Vec2(delta.x, 0);
        case Direction::BOTH: return delta;
        case Direction::NONE: break;
    }
    return Vec2();
}

void ScrollView::dispatch(EventType type) {
    // Called through a copy, so a listener may replace itself while it runs.
    ccScrollViewCallback callback = m_eventCallback;
    if (callback) callback(this, type);
}

// Every scroll step passes through here, and an unchanged offset reports nothing. Clamping is the
// caller's job, as bouncing needs offsets beyond the edges.
void ScrollView::moveTo(const Vec2& offset) {
    const Vec2 before = m_inner->getPosition();
    if (offset == before) return;
    m_inner->setPosition(offset);
    // A listener may drop the last other reference to the view; this one keeps it alive through
    // the remaining reports.
    RefPtr<ScrollView> keep(this);
    dispatch(EventType::SCROLLING);
    // Read after the SCROLLING report, so a listener that resizes the content is taken into
    // account.
    const Vec2 low = minOffset();
    const bool vertical = m_direction == Direction::VERTICAL || m_direction == Direction::BOTH;
    const bool horizontal = m_direction == Direction::HORIZONTAL || m_direction == Direction::BOTH;
    // An edge is reached when the container arrives at it from inside.
    if (vertical && before.y > low.y + kEpsilon && offset.y <= low.y + kEpsilon) dispatch(EventType::SCROLL_TO_TOP);
    // Only the crossing counts: going from -10 to 0 reports the bottom, while going on from 0 to
    // 15 does not report it again.
    if (vertical && before.y < -kEpsilon && offset.y >= -kEpsilon) dispatch(EventType::SCROLL_TO_BOTTOM);
    if (horizontal && before.x < -kEpsilon && offset.x >= -kEpsilon) dispatch(EventType::SCROLL_TO_LEFT);
    if (horizontal && before.x > low.x + kEpsilon && offset.x <= low.x + kEpsilon)
        dispatch(EventType::SCROLL_TO_RIGHT);
    dispatch(EventType::CONTAINER_MOVED);
}

// ---- moving by program

void ScrollView::jumpToTop() { moveTo(Vec2(m_inner->getPositionX(), minOffset().y)); }
void ScrollView::jumpToBottom() { moveTo(Vec2(m_inner->getPositionX(), 0.f)); }
void ScrollView::jumpToLeft() { moveTo(Vec2(0.f, m_inner->getPositionY())); }
void ScrollView::jumpToRight() { moveTo(Vec2(minOffset().x, m_inner->getPositionY())); }

void ScrollView::jumpToPercentVertical(float percent) {
    float p = std::clamp(percent, 0.f, 100.f) / 100.f;
    // The vertical offset is lowest at the top, hence the inverted share: with a lowest offset of
    // -200, 25 percent gives -150.
    moveTo(Vec2(m_inner->getPositionX(), minOffset().y * (1.f - p)));
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    float p = std::clamp(percent, 0.f, 100.f) / 100.f;
    // Horizontally the left edge is offset 0, so the share is used as it is: 25 percent of -200
    // gives -50.
    moveTo(Vec2(minOffset().x * p, m_inner->getPositionY()));
}

void ScrollView::scrollToTop(float time, bool attenuated) {
    startAutoScroll(Vec2(m_inner->getPositionX(), minOffset().y), time, attenuated, false);
}

void ScrollView::scrollToBottom(float time, bool attenuated) {
    startAutoScroll(Vec2(m_inner->getPositionX(), 0.f), time, attenuated, false);
}

void ScrollView::scrollToLeft(float time, bool attenuated) {
    startAutoScroll(Vec2(0.f, m_inner->getPositionY()), time, attenuated, false);
}

void ScrollView::scrollToRight(float time, bool attenuated) {
    startAutoScroll(Vec2(minOffset().x, m_inner->getPositionY()), time, attenuated, false);
}

void ScrollView::scrollToPercentVertical(float percent, float time, bool attenuated) {
    float p = std::clamp(percent, 0.f, 100.f) / 100.f;
    startAutoScroll(Vec2(m_inner->getPositionX(), minOffset().y * (1.f - p)), time, attenuated, false);
}

void ScrollView::scrollToPercentHorizontal(float percent, float time, bool attenuated) {
    float p = std::clamp(percent, 0.f, 100.f) / 100.f;
    startAutoScroll(Vec2(minOffset().x * p, m_inner->getPositionY()), time, attenuated, false);
}

// Replaces whatever slide or glide is under way. bounceBack selects the closing report:
// SCROLLING_ENDED for a pull-back, AUTOSCROLL_ENDED for a scroll asked for by program.
void ScrollView::startAutoScroll(const Vec2& target, float time, bool attenuated, bool bounceBack) {
    m_gliding = false;
    // Written as a negation so that NaN jumps at once too, like zero and negative times; update()
    // divides by the time.
    if (!(time > 0.f)) {
        m_auto = false;
        moveTo(target);
        dispatch(bounceBack ? EventType::SCROLLING_ENDED : EventType::AUTOSCROLL_ENDED);
        return;
    }
    m_auto = true;
    m_autoIsBounce = bounceBack;
    m_autoFrom = m_inner->getPosition();
    m_autoTo = target;
    m_autoTime = time;
    m_autoElapsed = 0.f;
    m_autoAttenuated = attenuated;
}

// Leaves the container where it is and sends no closing report.
void ScrollView::stopAutoScroll() {
    m_auto = false;
    m_gliding = false;
}

// ---- children

// The view's own parts (the inner container) are its children; everything else is the
// container's.
void ScrollView::addChild(Node* child) {
    // Before the container exists, and while it is being added, children belong to the view
    // itself; the other overloads follow the same rule.
    if (isAddingOwnPart() || !m_inner)
        Layout::addChild(child);
    else
        m_inner->addChild(child);
}

void ScrollView::addChild(Node* child, int localZOrder) {
    if (isAddingOwnPart() || !m_inner)
        Layout::addChild(child, localZOrder);
    else
        m_inner->addChild(child, localZOrder);
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    if (isAddingOwnPart() || !m_inner)
        Layout::addChild(child, localZOrder, tag);
    else
        m_inner->addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    if (isAddingOwnPart() || !m_inner)
        Layout::addChild(child, localZOrder, name);
    else
        m_inner->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    // The parent decides, not the caller: the view's own parts, and null, go to the base class.
    if (child && child->getParent() == m_inner)
        m_inner->removeChild(child, cleanup);
    else
        Layout::removeChild(child, cleanup);
}

// Empties the container but keeps the container itself, which the rest of the class uses without a
// null check.
void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { m_inner->removeAllChildrenWithCleanup(cleanup); }

// ---- touches

float ScrollView::pointsToInches(float points) const {
    View* view = Director::getInstance()->getView();
    float scale = (view->getScaleX() + view->getScaleY()) / 2.f;
    // Points become pixels by the mean of the two view scales, then inches by the DPI: at scale 2
    // and 320 DPI, 8 points are 0.05 inch.
    return points * scale / static_cast<float>(Device::getDPI());
}

// A press catches a running slide or glide where it is. If that is beyond an edge, the container
// stays there until handleRelease() pulls it back, even when the finger never moves.
void ScrollView::handlePress(const Vec2& location) {
    m_auto = false;
    m_gliding = false;
    m_dragging = true;
    m_moved = false;
    m_pressLocation = location;
    m_moves.clear();
}

void ScrollView::handleMove(Touch* touch) {
    if (!m_dragging) return;
    Vec2 delta = alongDirection(touch->getLocation() - touch->getPreviousLocation());
    // Movement across the direction comes out as zero, so it neither begins a scroll nor counts as
    // a drag.
    if (delta == Vec2()) return;
    RefPtr<ScrollView> keep(this);
    if (!m_moved) {
        m_moved = true;
        dispatch(EventType::SCROLLING_BEGAN);
    }
    // Read after SCROLLING_BEGAN, whose listener may have moved the container.
    const Vec2 position = m_inner->getPosition();
    const Vec2 low = minOffset();
    Vec2 step = delta;
    // Beyond an edge the container follows at half speed, or not at all without bounce.
    auto resist = [&](float pos, float lowEdge, float& d) {
        // Each axis is judged alone, and the step that crosses an edge still counts in full. With
        // bounce on, a step of 8 from -5 ends at 3, and the next 8 from there ends at 7. Moves
        // back towards the inside are never slowed.
        bool outward = (pos + d > 0.f && d > 0.f) || (pos + d < lowEdge && d < 0.f);
        if (outward && m_bounce && (pos > 0.f || pos < lowEdge)) d *= kEdgeResistance;
    };
    resist(position.x, low.x, step.x);
    resist(position.y, low.y, step.y);
    Vec2 target = position + step;
    if (!m_bounce) target = clamp(target);
    // The finger's own delta is kept, before resistance and clamping, so the release speed is that
    // of the finger.
    m_moves.push_back({m_time, delta});
    while (m_moves.size() > 16) m_moves.pop_front();
    moveTo(target);
}

// Ends the drag in one of three ways, tried in this order: a glide when fast enough, a pull-back
// when beyond an edge, otherwise rest. A second release for the same press does nothing.
void ScrollView::handleRelease() {
    if (!m_dragging) return;
    m_dragging = false;
    Vec2 sum;
    double earliest = m_time;
    for (const Move& move : m_moves) {
        // A finger held still for longer than the window leaves no moves to sum, so the speed is
        // zero and nothing glides.
        if (move.time < m_time - kSpeedWindow) continue;
        sum += move.delta;
        earliest = std::min(earliest, move.time);
    }
    m_moves.clear();
    // The span runs from the oldest counted move to now: 30 points over 0.05 s make 600 points a
    // second.
    double span = std::max(m_time - earliest, kMinSpeedSpan);
    Vec2 velocity(static_cast<float>(sum.x / span), static_cast<float>(sum.y / span));
    if (velocity.length() > kMaxGlideSpeed) velocity = velocity.getNormalized() * kMaxGlideSpeed;
    const bool wasMoved = m_moved;
    m_moved = false;
    if (m_inertia && wasMoved && velocity.length() > kGlideStartSpeed) {
        m_gliding = true;
        m_velocity = velocity;
        return;
    }
    if (clamp(m_inner->getPosition()) != m_inner->getPosition()) {
        bounceBackIfNeeded();
        return;
    }
    // A tap that never moved the container reports no end, as it reported no beginning.
    if (wasMoved) onReleasedAtRest();
}

void ScrollView::onReleasedAtRest() { dispatch(EventType::SCROLLING_ENDED); }

// Called with the container at rest or nearly so; it either reports rest at once or starts the
// slide back, whose end update() reports.
void ScrollView::bounceBackIfNeeded() {
    const Vec2 position = m_inner->getPosition();
    const Vec2 target = clamp(position);
    if (target == position) {
        onReleasedAtRest();
        return;
    }
    RefPtr<ScrollView> keep(this);
    // An offset below the lowest one means that the content's top has been pulled down past the
    // view's top.
    if (position.y < target.y) dispatch(EventType::BOUNCE_TOP);
    if (position.y > target.y) dispatch(EventType::BOUNCE_BOTTOM);
    if (position.x > target.x) dispatch(EventType::BOUNCE_LEFT);
    if (position.x < target.x) dispatch(EventType::BOUNCE_RIGHT);
    startAutoScroll(target, BOUNCE_BACK_SECONDS, true, true);
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    bool claimed = Layout::onTouchBegan(touch, event);
    // Only a claimed touch starts a drag; without one, handleMove() and handleRelease() return at
    // once.
    if (claimed) handlePress(touch->getLocation());
    return claimed;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Layout::onTouchMoved(touch, event);
    handleMove(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    Layout::onTouchEnded(touch, event);
    handleRelease();
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    Layout::onTouchCancelled(touch, event);
    handleRelease();
}

// Touches that begin on a child widget arrive here instead of through the onTouch methods, and
// drive the same drag.
void ScrollView::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    if (!isEnabled() || !isTouchEnabled()) return;
    switch (event) {
        case TouchEventType::BEGAN:
            handlePress(touch->getLocation());
            break;
        case TouchEventType::MOVED:
            // Measured straight from the press point in physical distance, so the tolerance is the
            // same on every screen density. The distance covered before passing it is not caught
            // up afterwards.
            if (pointsToInches((touch->getLocation() - m_pressLocation).length()) > CHILD_FOCUS_CANCEL_INCHES) {
                sender->setHighlighted(false);
                handleMove(touch);
            }
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            handleRelease();
            break;
    }
}

// ---- frames

void ScrollView::update(float dt) {
    // Advances even when nothing moves, since drags take their time stamps from it.
    m_time += dt;
    if (m_auto) {
        m_autoElapsed += dt;
        float t = std::min(1.f, m_autoElapsed / m_autoTime);
        // Attenuated slides follow a cubic that starts fast: halfway through the time, 1 - 0.5 *
        // 0.5 * 0.5 = 0.875 of the way is done.
        float k = m_autoAttenuated ? 1.f - (1.f - t) * (1.f - t) * (1.f - t) : t;
        // The last step uses the target itself, so rounding cannot leave the container short of
        // it.
        moveTo(t >= 1.f ? m_autoTo : m_autoFrom + (m_autoTo - m_autoFrom) * k);
        if (t >= 1.f) {
            // Cleared before the report, so a listener can start the next scroll from it.
            m_auto = false;
            dispatch(m_autoIsBounce ? EventType::SCROLLING_ENDED : EventType::AUTOSCROLL_ENDED);
        }
        return;
    }
    if (!m_gliding) return;
    const Vec2 position = m_inner->getPosition();
    const bool beyond = clamp(position) != position;
    // Raising the share to the frame time makes the slowing independent of the frame rate. Inside
    // the edges a glide at 1000 points a second drops below the stop speed after about 1.3 s, some
    // 327 points on.
    float keep = std::pow(beyond ? kGlideKeepBeyondEdge : kGlideKeepPerSecond, dt);
    m_velocity *= keep;
    Vec2 target = position + alongDirection(m_velocity * dt);
    bool stopped = m_velocity.length() < kGlideStopSpeed;
    if (!m_bounce) {
        Vec2 clamped = clamp(target);
        // Without bounce, meeting an edge ends the glide whatever speed is left.
        if (clamped != target) stopped = true;
        target = clamped;
    } else {
        // However fast, a glide goes no further beyond an edge than a fifth of the view.
        const Size& view = getContentSize();
        Vec2 low = minOffset();
        // In a view 500 wide a glide gets at most 100 points past either side and waits there
        // until its speed has run down.
        target.x = std::clamp(target.x, low.x - view.width / 5.f, view.width / 5.f);
        target.y = std::clamp(target.y, low.y - view.height / 5.f, view.height / 5.f);
    }
    moveTo(target);
    if (stopped) {
        m_gliding = false;
        // Also serves a glide that stopped inside the edges, where it only reports the rest.
        bounceBackIfNeeded();
    }
}

}  // namespace engine::ui
