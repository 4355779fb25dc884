/*
 * Shows a container node through a clipped window and lets fingers drag, fling and pinch it. The
 * view's own size is the window, while the content size and added children belong to the
 * container, whose position is the scroll offset. A drag moves the container through
 * setContentOffset, a lifted finger starts a frame-by-frame slowdown, and relocateContainer then
 * pulls the content back within its limits. The m_dragging flag ties these together: it picks
 * between drag and pinch and ends a slowdown when a new finger lands. Drawing is enclosed by two
 * render commands that set and undo the scissor.
 */
#include "ui/RQScrollView.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/director/actions/ActionTween.h"
#include "engine/director/actions/CallFuncN.h"
#include "engine/director/actions/MoveTo.h"
#include "engine/director/actions/Sequence.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"
#include "ui/TouchInches.h"
#include "ui/RQScrollViewDelegate.h"
#include "ui/ScrollContainers.h"

using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {
// A finger must travel this far before the content follows it.
constexpr float kMoveInch = 7.f / 160.f;
// Beyond an edge the content follows the finger at this fraction of its speed.
constexpr float kBounceFactor = 0.35f;
// Each frame of deceleration keeps this much of the last step.
constexpr float kDecelerationRate = 0.75f;
// Deceleration ends when both components of the step are this small.
constexpr float kDecelerationStop = 1.f;
// How far beyond the resting limits a fling may carry the content, as a share of the view size.
constexpr float kInsetRatio = 0.2f;
// Seconds taken by an animated offset or zoom that names no duration, the pull-back after a fling
// included.
constexpr float kAnimationDuration = 0.15f;
constexpr std::size_t kTouchRoom = 15;
}  // namespace

// A null container makes the view create a layer of its own.
RQScrollView* RQScrollView::create(const Size& viewSize, Node* container) {
    auto* view = new (std::nothrow) RQScrollView();
    if (!view) return nullptr;
    if (!view->initWithViewSize(viewSize, container)) {
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

RQScrollView* RQScrollView::create() { return engine::createNode<RQScrollView>(); }

// It clips its container as it draws.
RQScrollView::RQScrollView() { keepNoDraws(); }

RQScrollView::~RQScrollView() {
    // The pull-back calls back into the view: it must not outlive it.
    if (m_animatedScroll && m_container) m_container->stopAction(m_animatedScroll.get());
}

bool RQScrollView::init() { return initWithViewSize(Size(200.f, 200.f), nullptr); }

bool RQScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!engine::Layer::init()) return false;
    // The container has to be set before the addChild call below, which recognises it and attaches
    // it to the view itself.
    m_container = container;
    if (!m_container) {
        m_container = engine::Layer::create();
        m_container->setIgnoreAnchorPointForPosition(false);
        // Anchored at its bottom left corner, the container's position is where the content's
        // corner lies in the view, and its highest resting offset is 0.
        m_container->setAnchorPoint(Vec2(0.f, 0.f));
    }
    setViewSize(viewSize);
    setTouchEnabled(true);
    m_touches.reserve(kTouchRoom);
    m_delegate = nullptr;
    m_bounceable = true;
    m_clippingToBounds = true;
    m_direction = Direction::BOTH;
    m_container->setPosition(Vec2(0.f, 0.f));
    m_touchLength = 0.f;
    addChild(m_container.get());
    // With equal limits setZoomScale clamps to 1, so zooming has no effect until they are changed.
    m_minScale = m_maxScale = 1.f;
    return true;
}

void RQScrollView::setViewSize(const Size& size) {
    m_viewSize = size;
    // The base call is named because this class's own setContentSize resizes the container
    // instead.
    engine::Node::setContentSize(size);
}

void RQScrollView::setContainer(Node* container) {
    if (!container) return;
    // This runs while m_container is still the old container, so that its children are removed as
    // well. The new one is assigned before it is added, or addChild would put it inside the old
    // one.
    removeAllChildrenWithCleanup(true);
    m_container = container;
    m_container->setIgnoreAnchorPointForPosition(false);
    m_container->setAnchorPoint(Vec2(0.f, 0.f));
    addChild(m_container.get());
    setViewSize(m_viewSize);
}

void RQScrollView::setTouchEnabled(bool on) {
    // The old listener goes first, so that enabling twice does not deliver each touch twice.
    if (m_touchListener) {
        getEventDispatcher()->removeEventListener(m_touchListener);
        m_touchListener = nullptr;
    }
    if (on) {
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
        listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
        listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
        listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
        m_touchListener = listener;
    } else {
        // With the listener gone the ends of held touches no longer arrive. They are forgotten
        // here, or the next finger would be counted as a second one.
        m_dragging = false;
        m_touchMoved = false;
        m_touches.clear();
    }
}

// ---- content and offset

void RQScrollView::setContentSize(const Size& size) {
    // Also covers a call that comes before the view has its container.
    if (!m_container) return;
    m_container->setContentSize(size);
    updateInset();
}

const Size& RQScrollView::getContentSize() const {
    return m_container ? m_container->getContentSize() : engine::Node::getContentSize();
}

// Works out how far a fling may overshoot. For a view 200 wide and content 500 wide anchored at 0,
// the resting limits -300 and 0 become -340 and 40. The content size, scale and anchor feed into
// this, so it runs when the content size is set.
void RQScrollView::updateInset() {
    if (!m_container) return;
    const Vec2 max = maxContainerOffset();
    const Vec2 min = minContainerOffset();
    m_maxInset = Vec2(max.x + m_viewSize.width * kInsetRatio, max.y + m_viewSize.height * kInsetRatio);
    m_minInset = Vec2(min.x - m_viewSize.width * kInsetRatio, min.y - m_viewSize.height * kInsetRatio);
}

Vec2 RQScrollView::getContentOffset() const { return m_container ? m_container->getPosition() : Vec2(); }

void RQScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimationDuration);
        return;
    }
    if (!m_container) return;
    // A view that bounces accepts offsets beyond the limits and relies on relocateContainer to
    // bring them back; one that does not is clamped right here.
    if (!m_bounceable) {
        const Vec2 min = minContainerOffset();
        const Vec2 max = maxContainerOffset();
        offset.x = std::max(min.x, std::min(max.x, offset.x));
        offset.y = std::max(min.y, std::min(max.y, offset.y));
    }
    m_container->setPosition(offset);
    reportScroll();
}

void RQScrollView::setContentOffsetInDuration(const Vec2& offset, float duration) {
    if (!m_container) return;
    // Two moves running at once would both pull at the container, so a running one is stopped. One
    // that has finished only needs its reference dropped.
    if (m_animatedScroll) {
        if (m_animatedScroll->isRunning())
            stopAnimatedContentOffset();
        else
            m_animatedScroll.reset();
    }
    auto* scroll = engine::MoveTo::create(duration, offset);
    // The move reports nothing by itself: performedAnimatedScroll tells the delegate while it
    // runs, and this last step of the sequence ends that. The function captures the view, which is
    // why the destructor stops the action.
    auto* expire = engine::CallFuncN::create([this](Node* node) { stoppedAnimatedScroll(node); });
    m_animatedScroll = m_container->runAction(engine::Sequence::create(scroll, expire));
    schedule(&RQScrollView::performedAnimatedScroll);
}

void RQScrollView::stopAnimatedContentOffset() {
    if (m_animatedScroll && m_container) m_container->stopAction(m_animatedScroll.get());
    m_animatedScroll.reset();
    unschedule(&RQScrollView::performedAnimatedScroll);
    reportScroll();
}

void RQScrollView::performedAnimatedScroll(float) {
    // During a drag setContentOffset reports each move, so reporting by frame would only double
    // it.
    if (m_dragging) {
        unschedule(&RQScrollView::performedAnimatedScroll);
        return;
    }
    reportScroll();
}

void RQScrollView::stoppedAnimatedScroll(Node*) {
    unschedule(&RQScrollView::performedAnimatedScroll);
    // One more report, so that the delegate also sees the position where the move came to rest.
    reportScroll();
}

// The offset at which the content's left and bottom edges meet those of the view. It is 0 for an
// anchor of 0; for an anchor of 0.5 and a width of 500 at scale 1 it is 250.
Vec2 RQScrollView::maxContainerOffset() const {
    if (!m_container) return Vec2();
    Vec2 anchor = m_container->isIgnoreAnchorPointForPosition() ? Vec2() : m_container->getAnchorPoint();
    const Size& size = m_container->getContentSize();
    return Vec2(anchor.x * size.width * m_container->getScaleX(), anchor.y * size.height * m_container->getScaleY());
}

// The offset at which the content's right and top edges meet those of the view. A view 200 wide
// and content 500 wide give -300 with an anchor of 0 and -50 with one of 0.5.
Vec2 RQScrollView::minContainerOffset() const {
    if (!m_container) return Vec2();
    Vec2 anchor = m_container->isIgnoreAnchorPointForPosition() ? Vec2() : m_container->getAnchorPoint();
    const Size& size = m_container->getContentSize();
    return Vec2(m_viewSize.width - (1.f - anchor.x) * size.width * m_container->getScaleX(),
                m_viewSize.height - (1.f - anchor.y) * size.height * m_container->getScaleY());
}

void RQScrollView::relocateContainer(bool animated) {
    if (!m_container) return;
    const Vec2 oldPoint = m_container->getPosition();
    const Vec2 min = minContainerOffset();
    const Vec2 max = maxContainerOffset();
    float newX = oldPoint.x;
    float newY = oldPoint.y;
    if (m_direction == Direction::BOTH || m_direction == Direction::HORIZONTAL) {
        // When the content is smaller than the view the two limits change places, and the clamp
        // done last wins. With a view of 200 and content of 100, min is 100 and max is 0: x ends
        // at 0, on the left, and y, clamped in the other order, at 100, against the top.
        newX = std::max(newX, min.x);
        newX = std::min(newX, max.x);
    }
    if (m_direction == Direction::BOTH || m_direction == Direction::VERTICAL) {
        newY = std::min(newY, max.y);
        newY = std::max(newY, min.y);
    }
    if (newX != oldPoint.x || newY != oldPoint.y) {
        setContentOffset(Vec2(newX, newY), animated);
        if (m_delegate) {
            // The side is told by the target x alone: below 0 is one call, 0 or more the other,
            // even when only y was corrected.
            if (newX < 0.f)
                m_delegate->scrollViewDidScrollTencionRight(this);
            else
                m_delegate->scrollViewDidScrollTencionLeft(this);
        }
    } else if (m_delegate) {
        m_delegate->scrollViewDidScrollEnd(this);
    }
}

void RQScrollView::deaccelerateScrolling(float) {
    // A finger has caught the moving content, so the slowdown ends and leaves the position to the
    // drag.
    if (m_dragging) {
        unschedule(&RQScrollView::deaccelerateScrolling);
        if (m_delegate) m_delegate->scrollViewDidScrollEnd(this);
        return;
    }
    if (!m_container) return;
    m_container->setPosition(m_container->getPosition() + m_scrollDistance);
    // A bouncing view may glide past its resting limits up to the insets; any other stops at the
    // limits themselves.
    const Vec2 upper = m_bounceable ? m_maxInset : maxContainerOffset();
    const Vec2 lower = m_bounceable ? m_minInset : minContainerOffset();
    // A step of 8 shrinks to 6, then 4.5, and falls to 1 or less after eight frames, which ends
    // the glide.
    m_scrollDistance *= kDecelerationRate;
    // The position is already set; passing it through again applies the clamp of a view that does
    // not bounce and tells the delegate.
    setContentOffset(m_container->getPosition());

    // Read again, because the call above may have clamped it.
    const Vec2 at = m_container->getPosition();
    bool stop = std::fabs(m_scrollDistance.x) <= kDecelerationStop && std::fabs(m_scrollDistance.y) <= kDecelerationStop;
    if (m_direction == Direction::BOTH || m_direction == Direction::VERTICAL)
        stop = stop || at.y >= upper.y || at.y <= lower.y;
    if (m_direction == Direction::BOTH || m_direction == Direction::HORIZONTAL)
        stop = stop || at.x >= upper.x || at.x <= lower.x;
    if (stop) {
        unschedule(&RQScrollView::deaccelerateScrolling);
        // Brings overshot content back, or tells the delegate that scrolling ended when it already
        // lies within the limits.
        relocateContainer(true);
    }
}

void RQScrollView::reportScroll() {
    if (m_delegate) m_delegate->scrollViewDidScroll(this);
}

// ---- zoom

float RQScrollView::getZoomScale() const { return m_container ? m_container->getScale() : 1.f; }

void RQScrollView::setZoomScale(float scale) {
    if (!m_container || m_container->getScale() == scale) return;
    // A touch length of 0 means no pinch, and the zoom is then centred on the middle of the view;
    // otherwise it is centred between the two fingers.
    Vec2 center = m_touchLength == 0.f ? Vec2(m_viewSize.width / 2.f, m_viewSize.height / 2.f) : m_touchPoint;
    center = convertToWorldSpace(center);
    // The content point under the centre is noted before scaling and located again afterwards;
    // moving the container by the difference keeps it in place. With view and container at the
    // world origin, going from scale 1 to 2 around x 100 sends that point to 200, so the shift is
    // -100.
    const Vec2 oldCenter = m_container->convertToNodeSpace(center);
    m_container->setScale(std::max(m_minScale, std::min(m_maxScale, scale)));
    const Vec2 newCenter = m_container->convertToWorldSpace(oldCenter);
    const Vec2 shift = center - newCenter;
    if (m_delegate) m_delegate->scrollViewDidZoom(this);
    setContentOffset(m_container->getPosition() + shift);
}

void RQScrollView::setZoomScale(float scale, bool animated) {
    if (animated)
        setZoomScaleInDuration(scale, kAnimationDuration);
    else
        setZoomScale(scale);
}

void RQScrollView::setZoomScaleInDuration(float scale, float duration) {
    if (duration <= 0.f) {
        setZoomScale(scale);
        return;
    }
    if (!m_container || m_container->getScale() == scale) return;
    // The tween hands its values to updateTweenAction on this view, which passes them to
    // setZoomScale, so each step is clamped and centred like a direct zoom.
    runAction(engine::ActionTween::create(duration, "zoomScale", m_container->getScale(), scale));
}

void RQScrollView::updateTweenAction(float value, const std::string&) { setZoomScale(value); }

// ---- queries

bool RQScrollView::isNodeVisible(const Node* node) const {
    if (!node) return false;
    const Vec2 offset = getContentOffset();
    const float scale = getZoomScale();
    // The visible part of the content in the container's own coordinates: an offset of -300 at
    // scale 2 in a view 200 wide starts at 150 and is 100 wide. The node must be a direct child of
    // the container, as its bounding box is measured in its parent's space.
    const Rect window(-offset.x / scale, -offset.y / scale, m_viewSize.width / scale, m_viewSize.height / scale);
    return window.intersectsRect(node->getBoundingBox());
}

// Gives the view's box in world coordinates by multiplying the scales up through the parents;
// rotation is not considered. The scissor and the touch test both use it.
Rect RQScrollView::getViewRect() const {
    Vec2 origin = convertToWorldSpace(Vec2());
    float scaleX = getScaleX();
    float scaleY = getScaleY();
    for (const Node* p = getParent(); p; p = p->getParent()) {
        scaleX *= p->getScaleX();
        scaleY *= p->getScaleY();
    }
    // Under a mirrored parent the origin is the right-hand edge. At scale -1 an origin of 500 and
    // a width of 200 become a box from 300 to 500, since a rectangle needs a positive size.
    if (scaleX < 0.f) {
        origin.x += m_viewSize.width * scaleX;
        scaleX = -scaleX;
    }
    if (scaleY < 0.f) {
        origin.y += m_viewSize.height * scaleY;
        scaleY = -scaleY;
    }
    return Rect(origin.x, origin.y, m_viewSize.width * scaleX, m_viewSize.height * scaleY);
}

bool RQScrollView::hasVisibleParents() const {
    for (const Node* p = getParent(); p; p = p->getParent())
        if (!p->isVisible()) return false;
    return true;
}

void RQScrollView::pause(engine::Ref*) {
    // Pauses the container and its direct children; the view itself is not paused here.
    if (!m_container) return;
    m_container->pause();
    for (Node* child : m_container->getChildren()) child->pause();
}

void RQScrollView::resume(engine::Ref*) {
    if (!m_container) return;
    for (Node* child : m_container->getChildren()) child->resume();
    m_container->resume();
}

// ---- children

void RQScrollView::addChild(Node* child, int localZOrder, int tag) {
    // Callers add to the view and the child lands in the container. The container itself has to go
    // to the base class, or it would be added to itself.
    if (m_container && child != m_container.get())
        m_container->addChild(child, localZOrder, tag);
    else
        engine::Layer::addChild(child, localZOrder, tag);
}

void RQScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    if (m_container && child != m_container.get())
        m_container->addChild(child, localZOrder, name);
    else
        engine::Layer::addChild(child, localZOrder, name);
}

void RQScrollView::removeChild(Node* child, bool cleanup) {
    if (m_container && child != m_container.get())
        m_container->removeChild(child, cleanup);
    else
        engine::Layer::removeChild(child, cleanup);
}

void RQScrollView::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void RQScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    // The view keeps its reference to the container, so that it never points at a freed node.
    if (m_container) m_container->removeAllChildrenWithCleanup(cleanup);
    engine::Layer::removeAllChildrenWithCleanup(cleanup);
}

// ---- drawing

void RQScrollView::visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform) {
    if (!isVisible()) return;
    // Commands run when the renderer reaches them, not during this visit, so the scissor is set
    // and undone by commands queued before and after the children's.
    renderer->addCustomCommand(getGlobalZOrder(), [this] { beforeDraw(); });
    engine::Layer::visit(renderer, parentTransform);
    renderer->addCustomCommand(getGlobalZOrder(), [this] { afterDraw(); });
}

void RQScrollView::beforeDraw() {
    if (!m_clippingToBounds) return;
    m_scissorRestored = false;
    const Rect frame = getViewRect();
    engine::View* view = engine::Director::getInstance()->getView();
    // An enclosing view may already be clipping. The two boxes are then cut to their common part,
    // so that this view cannot draw outside its parent: 0 to 300 and 200 to 500 leave 200 to 300.
    // The outer box is kept for afterDraw.
    if (view->isScissorEnabled()) {
        m_scissorRestored = true;
        m_parentScissorRect = view->getScissorRect();
        if (frame.intersectsRect(m_parentScissorRect)) {
            const float x = std::max(frame.getMinX(), m_parentScissorRect.getMinX());
            const float y = std::max(frame.getMinY(), m_parentScissorRect.getMinY());
            const float right = std::min(frame.getMaxX(), m_parentScissorRect.getMaxX());
            const float top = std::min(frame.getMaxY(), m_parentScissorRect.getMaxY());
            view->setScissorInPoints(x, y, right - x, top - y);
        }
    } else {
        view->setScissorInPoints(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height);
    }
}

void RQScrollView::afterDraw() {
    if (!m_clippingToBounds) return;
    engine::View* view = engine::Director::getInstance()->getView();
    // Puts the outer clip back for what the parent still has to draw, and switches the scissor off
    // only if this view switched it on.
    if (m_scissorRestored) {
        view->setScissorInPoints(m_parentScissorRect.origin.x, m_parentScissorRect.origin.y,
                                 m_parentScissorRect.size.width, m_parentScissorRect.size.height);
    } else {
        view->setScissorEnabled(false);
    }
}

// ---- touches

bool RQScrollView::holdsTouch(const engine::Touch* touch) const {
    return std::any_of(m_touches.begin(), m_touches.end(),
                       [touch](const engine::RefPtr<engine::Touch>& held) { return held.get() == touch; });
}

bool RQScrollView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!isVisible() || !hasVisibleParents()) return false;
    if (m_direction == Direction::VERTICAL && m_touchListener) {
        for (Node* p = getParent(); p; p = p->getParent()) {
            if (ScrollContainers::isWidgetPageView(p)) {
                // The page view turns pages with the same finger.
                m_touchListener->setSwallowTouches(false);
                break;
            }
        }
    }
    // Once a drag has begun no other finger is accepted, so a drag cannot turn into a pinch
    // halfway.
    if (m_touches.size() > 2 || m_touchMoved || !getViewRect().containsPoint(touch->getLocation())) return false;
    if (!holdsTouch(touch)) m_touches.emplace_back(touch);

    if (m_touches.size() == 1) {
        m_touchPoint = convertTouchToNodeSpace(touch);
        m_touchMoved = false;
        m_dragging = true;
        // Forgets the step of an earlier fling, so that a tap without movement does not carry it
        // on.
        m_scrollDistance = Vec2();
        m_touchLength = 0.f;
    } else if (m_touches.size() == 2) {
        const Vec2 a = convertTouchToNodeSpace(m_touches[0].get());
        const Vec2 b = convertTouchToNodeSpace(m_touches[1].get());
        m_touchPoint = Vec2((a.x + b.x) / 2.f, (a.y + b.y) / 2.f);
        // Measured in the container's space, unlike the midpoint, which setZoomScale needs in the
        // view's space.
        m_touchLength = m_container->convertTouchToNodeSpace(m_touches[0].get())
                            .distance(m_container->convertTouchToNodeSpace(m_touches[1].get()));
        // Clearing the flag is what sends the moves of two fingers to the pinch branch.
        m_dragging = false;
    }
    return true;
}

void RQScrollView::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!isVisible() || !holdsTouch(touch) || !m_container) return;
    if (m_touches.size() == 1 && m_dragging) {
        const Vec2 newPoint = convertTouchToNodeSpace(touch);
        Vec2 move = newPoint - m_touchPoint;
        // Only travel along the scroll direction counts towards the threshold, so a sideways
        // finger does not start a vertical drag. It is taken before the slowdown at the edges,
        // which therefore does not make a drag harder to start.
        float measure = 0.f;
        switch (m_direction) {
            case Direction::VERTICAL: measure = move.y; break;
            case Direction::HORIZONTAL: measure = move.x; break;
            default: measure = move.length(); break;
        }

        const Vec2 at = m_container->getPosition();
        const Vec2 min = minContainerOffset();
        const Vec2 max = maxContainerOffset();
        if (m_direction == Direction::VERTICAL || m_direction == Direction::BOTH) {
            // Past an edge a finger's 10 points move the content by 3.5.
            if (at.y < min.y || at.y > max.y) move.y *= kBounceFactor;
        }
        if (m_direction == Direction::HORIZONTAL || m_direction == Direction::BOTH) {
            if (at.x < min.x || at.x > max.x) move.x *= kBounceFactor;
        }

        // m_touchPoint stays where it was until the threshold is reached, so slow, small moves add
        // up.
        if (!m_touchMoved && std::fabs(TouchInches::fromPoints(measure)) < kMoveInch) return;
        // The first move past the threshold only arms the drag.
        if (!m_touchMoved) move = Vec2();
        m_touchPoint = newPoint;
        m_touchMoved = true;

        if (m_direction == Direction::VERTICAL) move.x = 0.f;
        if (m_direction == Direction::HORIZONTAL) move.y = 0.f;
        // The last step is kept as the starting speed of the slowdown after the finger lifts.
        m_scrollDistance = move;
        setContentOffset(m_container->getPosition() + move);
    } else if (m_touches.size() == 2 && !m_dragging) {
        // Distances in the container's space shrink as it grows, so the starting length need not
        // be updated: fingers going from 100 to 120 apart give scale 1.2, after which they measure
        // 100 again and the scale holds.
        const float length = m_container->convertTouchToNodeSpace(m_touches[0].get())
                                 .distance(m_container->convertTouchToNodeSpace(m_touches[1].get()));
        // Two fingers on the same point give a length of 0, which must not become the divisor.
        if (m_touchLength > 0.f) setZoomScale(getZoomScale() * length / m_touchLength);
    }
}

void RQScrollView::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // Looked up before the touch is erased, since the decision to start the slowdown depends on
    // it.
    const bool held = holdsTouch(touch);
    // A hidden view reacts to nothing, but it lets go of the finger so that the next touch is
    // not taken for a second finger.
    if (isVisible() && held && m_touches.size() == 1 && m_touchMoved)
        schedule(&RQScrollView::deaccelerateScrolling);
    if (held) std::erase_if(m_touches, [touch](const engine::RefPtr<engine::Touch>& t) { return t.get() == touch; });
    // The flags are reset only with the last finger. After a pinch the finger that stays down does
    // not drag, because m_dragging remains false.
    if (m_touches.empty()) {
        m_dragging = false;
        m_touchMoved = false;
    }
}

void RQScrollView::onTouchCancelled(engine::Touch* touch, engine::Event*) {
    // Unlike a normal end, a cancelled touch starts no slowdown.
    std::erase_if(m_touches, [touch](const engine::RefPtr<engine::Touch>& t) { return t.get() == touch; });
    if (m_touches.empty()) {
        m_dragging = false;
        m_touchMoved = false;
    }
}
