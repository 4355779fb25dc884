/*
 * Scrolls and zooms a container node behind a clipped window by moving and scaling that container.
 * Touches collect in m_touches: one finger drags through setContentOffset, two change the scale
 * through setZoomScale, and lifting a finger that dragged schedules deaccelerateScrolling, which
 * coasts and then lets relocateContainer bring the content back within its limits. Animated moves
 * run as an action on the container, with a scheduled callback that reports progress to the
 * delegate. m_dragging ties these together, since a new drag makes both scheduled callbacks remove
 * themselves.
 */
#include "engine/extension/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Device.h"
#include "engine/base/CreateNode.h"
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
#include "engine/ui/PageView.h"

namespace engine::extension {

// It clips its container as it draws.
ScrollView::ScrollView() { keepNoDraws(); }

namespace {
// Two separate schedule keys, so that coasting and the reports of an animated move can be
// cancelled independently.
const std::string kDecelerate = "extension.ScrollView.decelerate";
const std::string kAnimated = "extension.ScrollView.animated";
}  // namespace

ScrollView* ScrollView::create() { return createNode<ScrollView>(); }

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    return createNodeWith<ScrollView>([&](ScrollView* view) { return view->initWithViewSize(viewSize, container); });
}

bool ScrollView::init() { return initWithViewSize(Size(200.f, 200.f), nullptr); }

ScrollView::~ScrollView() = default;

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    if (!container) {
        container = Layer::create();
        container->setIgnoreAnchorPointForPosition(false);
        container->setAnchorPoint(Vec2(0, 0));
    }
    m_container = container;
    setViewSize(viewSize);
    setTouchEnabled(true);
    m_touches.reserve(15);
    m_delegate = nullptr;
    m_bounceable = true;
    m_clipping = true;
    m_direction = Direction::BOTH;
    m_container->setPosition(Vec2(0, 0));
    m_touchLength = 0.f;
    addOwn(m_container);
    // With both bounds at 1, setZoomScale clamps any request back to 1 until setMinScale or
    // setMaxScale widens the range.
    m_minScale = m_maxScale = 1.f;
    return true;
}

void ScrollView::addOwn(Node* child) {
    // While the flag is set the addChild overloads hand the node to Layer, so a call that comes
    // back through them cannot put it inside the container.
    m_addingOwn = true;
    Layer::addChild(child);
    m_addingOwn = false;
}

// ---- set-up

void ScrollView::setViewSize(const Size& size) {
    m_viewSize = size;
    // Calls the Node version by name because this class's setContentSize resizes the container,
    // not the view.
    Node::setContentSize(size);
}

void ScrollView::setContainer(Node* container) {
    if (!container) return;
    // Holds the new container through the removals below, which could otherwise free it if it is
    // the present container or sits inside it.
    RefPtr<Node> keep(container);
    // Must come before m_container changes, since the running action has to be stopped on the old
    // container.
    stopAnimatedContentOffset();
    removeAllChildrenWithCleanup(true);
    // The call above only empties the old container; this one takes the container itself out of
    // the view.
    Layer::removeAllChildrenWithCleanup(true);
    m_container = container;
    m_container->setIgnoreAnchorPointForPosition(false);
    m_container->setAnchorPoint(Vec2(0, 0));
    addOwn(m_container);
    setViewSize(m_viewSize);
}

void ScrollView::setTouchEnabled(bool enabled) {
    EventDispatcher* dispatcher = getEventDispatcher();
    if (m_listener) {
        dispatcher->removeEventListener(m_listener);
        m_listener = nullptr;
    }
    if (enabled) {
        m_listener = EventListenerTouchOneByOne::create();
        m_listener->setSwallowTouches(m_swallow);
        m_listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        m_listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        m_listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        m_listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        dispatcher->addEventListenerWithSceneGraphPriority(m_listener, this);
    } else {
        // No end or cancel event will arrive for held fingers once the listener is gone, so the
        // drag state is reset here.
        m_dragging = false;
        m_touchMoved = false;
        m_touches.clear();
    }
}

void ScrollView::setSwallowTouches(bool swallow) {
    m_swallow = swallow;
    if (m_listener) m_listener->setSwallowTouches(swallow);
}

// ---- content

void ScrollView::setContentSize(const Size& size) {
    // The base set-up may run before a container exists, and such calls are ignored.
    if (!m_container) return;
    m_container->setContentSize(size);
    updateInset();
}

const Size& ScrollView::getContentSize() const {
    // The method returns a reference, so the empty size needs storage that outlives the call.
    static const Size kNone;
    return m_container ? m_container->getContentSize() : kNone;
}

void ScrollView::updateInset() {
    if (!m_container) return;
    // Widens the resting limits by a share of the view. A 200 wide view on 500 wide content with
    // its anchor at the origin rests between -300 and 0, and the insets become -340 and 40.
    Vec2 margin(m_viewSize.width * INSET_SHARE, m_viewSize.height * INSET_SHARE);
    m_maxInset = maxContainerOffset() + margin;
    m_minInset = minContainerOffset() - margin;
}

Vec2 ScrollView::getContentOffset() const { return m_container ? m_container->getPosition() : Vec2(); }

Vec2 ScrollView::maxContainerOffset() const {
    if (!m_container) return Vec2();
    Vec2 anchor = m_container->isIgnoreAnchorPointForPosition() ? Vec2() : m_container->getAnchorPoint();
    const Size& size = m_container->getContentSize();
    // The container position at which its low edges meet the view's low edges. With anchor 0.5,
    // width 500 and scale 1 that is x = 250.
    return Vec2(anchor.x * size.width * m_container->getScaleX(), anchor.y * size.height * m_container->getScaleY());
}

Vec2 ScrollView::minContainerOffset() const {
    if (!m_container) return Vec2();
    Vec2 anchor = m_container->isIgnoreAnchorPointForPosition() ? Vec2() : m_container->getAnchorPoint();
    const Size& size = m_container->getContentSize();
    // The position at which the container's high edges meet the view's high edges. With anchor
    // 0.5, width 500, scale 1 and a 200 wide view that is x = 200 - 250 = -50.
    return Vec2(m_viewSize.width - (1.f - anchor.x) * size.width * m_container->getScaleX(),
                m_viewSize.height - (1.f - anchor.y) * size.height * m_container->getScaleY());
}

void ScrollView::reportScroll() {
    if (m_delegate) m_delegate->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, ANIMATION_SECONDS);
        return;
    }
    if (!m_container) return;
    Vec2 target = offset;
    // A bouncing view accepts offsets beyond the limits here and relies on relocateContainer to
    // bring the content back later.
    if (!m_bounceable) {
        Vec2 low = minContainerOffset(), high = maxContainerOffset();
        target.x = std::max(low.x, std::min(target.x, high.x));
        target.y = std::max(low.y, std::min(target.y, high.y));
    }
    m_container->setPosition(target);
    reportScroll();
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float duration) {
    if (!m_container) return;
    if (m_animatedScroll) stopAnimatedContentOffset();
    // The callback comes last in the sequence, so the per-frame reports end once the move has
    // finished.
    Action* move = Sequence::create(MoveTo::create(duration, offset),
                                    CallFuncN::create([this](Node* node) { stoppedAnimatedScroll(node); }));
    m_animatedScroll = move;
    m_container->runAction(move);
    // The action moves the container directly and not through setContentOffset, so the delegate
    // hears of the steps only through this callback.
    schedule([this](float dt) { performedAnimatedScroll(dt); }, kAnimated);
}

void ScrollView::stopAnimatedContentOffset() {
    if (!m_animatedScroll) return;
    // The content stays at the point it has reached, and the report below tells the delegate so.
    if (m_container) m_container->stopAction(m_animatedScroll.get());
    m_animatedScroll = nullptr;
    unschedule(kAnimated);
    reportScroll();
}

void ScrollView::performedAnimatedScroll(float) {
    // A drag sends its own reports through setContentOffset, so these end when one begins.
    if (m_dragging) {
        unschedule(kAnimated);
        return;
    }
    reportScroll();
}

void ScrollView::stoppedAnimatedScroll(Node*) {
    // Reached when the move runs to its end. m_animatedScroll stays set until
    // stopAnimatedContentOffset clears it, which the next animated move does first.
    unschedule(kAnimated);
    reportScroll();
}

void ScrollView::relocateContainer(bool animated) {
    if (!m_container) return;
    const Vec2 old = m_container->getPosition();
    const Vec2 low = minContainerOffset(), high = maxContainerOffset();
    Vec2 target = old;
    // The nesting order of min and max decides where content smaller than the view rests. For 100
    // by 100 content in a 200 by 200 view, low is 100 and high is 0: x settles at 0, while y,
    // computed the other way round, settles at 100.
    if (m_direction == Direction::HORIZONTAL || m_direction == Direction::BOTH)
        target.x = std::min(std::max(old.x, low.x), high.x);
    if (m_direction == Direction::VERTICAL || m_direction == Direction::BOTH)
        target.y = std::max(std::min(old.y, high.y), low.y);
    if (target != old) setContentOffset(target, animated);
}

void ScrollView::deaccelerateScrolling(float) {
    // A new finger sets m_dragging, which ends the coasting on the next frame.
    if (m_dragging || !m_container) {
        unschedule(kDecelerate);
        return;
    }
    m_container->setPosition(m_container->getPosition() + m_scrollDistance);
    // With bounce the content may coast past its resting limits as far as the insets; without it
    // the resting limits already end the run.
    Vec2 high = m_bounceable ? m_maxInset : maxContainerOffset();
    Vec2 low = m_bounceable ? m_minInset : minContainerOffset();
    // Decays after the move, so the first frame repeats the full last drag step. A step of 8 moves
    // 8, 6, 4.5 and so on, and after the eighth frame about 0.8 is left, which counts as still.
    m_scrollDistance *= DECELERATION;
    // Sets the position again to have it clamped when bounce is off and to report the scroll.
    setContentOffset(m_container->getPosition());
    const Vec2 at = m_container->getPosition();
    const bool vertical = m_direction == Direction::VERTICAL || m_direction == Direction::BOTH;
    const bool horizontal = m_direction == Direction::HORIZONTAL || m_direction == Direction::BOTH;
    const bool still = std::fabs(m_scrollDistance.x) <= 1.f && std::fabs(m_scrollDistance.y) <= 1.f;
    const bool atLimit = (vertical && (at.y >= high.y || at.y <= low.y)) ||
                         (horizontal && (at.x >= high.x || at.x <= low.x));
    if (still || atLimit) {
        unschedule(kDecelerate);
        relocateContainer(true);
    }
}

// ---- zoom

float ScrollView::getZoomScale() const { return m_container ? m_container->getScale() : 1.f; }

void ScrollView::setZoomScale(float scale) {
    if (!m_container || m_container->getScale() == scale) return;
    Vec2 centre = m_touchLength == 0.f ? convertToWorldSpace(Vec2(m_viewSize.width / 2.f, m_viewSize.height / 2.f))
                                       : m_touchPoint;
    // Remembers which container point lies under the zoom centre, so that it can be put back there
    // after scaling. With the container at 0 and the centre at 100, going from scale 1 to 2 maps
    // that point to 200, and the offset becomes -100.
    Vec2 inContainer = m_container->convertToNodeSpace(centre);
    m_container->setScale(std::max(m_minScale, std::min(m_maxScale, scale)));
    Vec2 mapped = m_container->convertToWorldSpace(inContainer);
    // The delegate hears of the zoom before the offset is corrected; the scroll report follows
    // from setContentOffset.
    if (m_delegate) m_delegate->scrollViewDidZoom(this);
    setContentOffset(m_container->getPosition() + (centre - mapped));
}

void ScrollView::setZoomScale(float scale, bool animated) {
    if (animated)
        setZoomScaleInDuration(scale, ANIMATION_SECONDS);
    else
        setZoomScale(scale);
}

void ScrollView::setZoomScaleInDuration(float scale, float duration) {
    // Written as a negation so that a NaN duration is also applied at once.
    if (!(duration > 0.f)) {
        setZoomScale(scale);
        return;
    }
    if (!m_container || m_container->getScale() == scale) return;
    // Runs on the view itself, which receives each value in updateTweenAction.
    runAction(ActionTween::create(duration, "zoomScale", m_container->getScale(), scale));
}

void ScrollView::updateTweenAction(float value, const std::string&) { setZoomScale(value); }

// ---- queries

bool ScrollView::isNodeVisible(Node* node) const {
    if (!node || !m_container) return false;
    const Vec2 offset = getContentOffset();
    const float s = getZoomScale();
    // The view's window in container coordinates, for a container anchored at its origin. With
    // offset -300, scale 2 and a 200 wide view it starts at 150 and is 100 wide. The node's
    // bounding box must be in the same space, so this suits direct children of the container.
    Rect window(-offset.x / s, -offset.y / s, m_viewSize.width / s, m_viewSize.height / s);
    return window.intersectsRect(node->getBoundingBox());
}

Rect ScrollView::getViewRect() const {
    Vec2 origin = convertToWorldSpace(Vec2());
    float sx = getScaleX(), sy = getScaleY();
    for (const Node* p = getParent(); p; p = p->getParent()) {
        sx *= p->getScaleX();
        sy *= p->getScaleY();
    }
    // A mirrored view extends to the low side of its origin, so the origin moves to the low corner
    // and the size stays positive. With origin 300, width 200 and scale -1 the rectangle runs from
    // 100 to 300.
    if (sx < 0.f) {
        origin.x += m_viewSize.width * sx;
        sx = -sx;
    }
    if (sy < 0.f) {
        origin.y += m_viewSize.height * sy;
        sy = -sy;
    }
    return Rect(origin, Size(m_viewSize.width * sx, m_viewSize.height * sy));
}

bool ScrollView::hasVisibleParents() const {
    // Starts at the parent; the view's own visibility is tested separately by onTouchBegan.
    for (const Node* p = getParent(); p; p = p->getParent())
        if (!p->isVisible()) return false;
    return true;
}

void ScrollView::pause(Ref*) {
    if (!m_container) return;
    m_container->pause();
    // The loop covers the container's direct children.
    for (Node* child : m_container->getChildren()) child->pause();
}

void ScrollView::resume(Ref*) {
    if (!m_container) return;
    for (Node* child : m_container->getChildren()) child->resume();
    m_container->resume();
}

// ---- children

void ScrollView::addChild(Node* child) { addChild(child, child ? child->getLocalZOrder() : 0); }

void ScrollView::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->getTag() : INVALID_TAG);
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    // Children go to the view itself in three cases: during addOwn, when the child is the
    // container, and while there is no container. All others become part of the scrolled content.
    if (m_addingOwn || child == m_container || !m_container)
        Layer::addChild(child, localZOrder, tag);
    else
        m_container->addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    if (m_addingOwn || child == m_container || !m_container)
        Layer::addChild(child, localZOrder, name);
    else
        m_container->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    // Only direct children of the container are removed from it; anything else, the container
    // included, goes to Layer.
    if (child && m_container && child != m_container && child->getParent() == m_container)
        m_container->removeChild(child, cleanup);
    else
        Layer::removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    // What the owner added goes; the container stays, since every later scroll needs it.
    if (m_container) m_container->removeAllChildrenWithCleanup(cleanup);
}

// ---- touches

float ScrollView::pointsToInches(float points) const {
    View* view = Director::getInstance()->getView();
    // Points times the mean view scale give pixels, and the DPI turns those into inches. 10 points
    // at scale 2 and 160 DPI are 0.125 inch, beyond the drag threshold of about 0.044.
    return points * (view->getScaleX() + view->getScaleY()) / 2.f / static_cast<float>(Device::getDPI());
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    if (!isVisible() || !hasVisibleParents()) return false;
    if (m_direction == Direction::VERTICAL) {
        // Inside a page view of the widget set the touches are shared with it.
        for (const Node* p = getParent(); p; p = p->getParent())
            if (dynamic_cast<const ui::PageView*>(p) && m_listener) m_listener->setSwallowTouches(false);
    }
    // Once a drag has moved, further fingers are refused, so a pinch has to begin before that. A
    // third finger is still accepted and tracked, but with three held onTouchMoved neither scrolls
    // nor zooms.
    if (m_touches.size() > 2 || m_touchMoved || !getViewRect().containsPoint(touch->getLocation())) return false;
    if (std::find(m_touches.begin(), m_touches.end(), touch) == m_touches.end()) m_touches.emplace_back(touch);
    if (m_touches.size() == 1) {
        m_touchPoint = convertTouchToNodeSpace(touch);
        m_touchMoved = false;
        m_dragging = true;
        // Clears the step left from an earlier drag, so that a tap does not carry it on.
        m_scrollDistance = Vec2();
        m_touchLength = 0.f;
    } else if (m_touches.size() == 2) {
        Vec2 a = convertTouchToNodeSpace(m_touches[0].get()), b = convertTouchToNodeSpace(m_touches[1].get());
        m_touchPoint = (a + b) * 0.5f;
        // Measured in the container's own space, as onTouchMoved does, so that the two lengths can
        // be compared.
        m_touchLength = m_container->convertTouchToNodeSpace(m_touches[0].get())
                            .distance(m_container->convertTouchToNodeSpace(m_touches[1].get()));
        // Ends scrolling for the pinch. When one of the two fingers lifts, the other does not
        // resume it, because only a touch that starts alone sets m_dragging.
        m_dragging = false;
    }
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    if (!isVisible()) return;
    if (std::find(m_touches.begin(), m_touches.end(), touch) == m_touches.end()) return;
    if (m_touches.size() == 1 && m_dragging) {
        Vec2 point = convertTouchToNodeSpace(touch);
        Vec2 move = point - m_touchPoint;
        float measure = m_direction == Direction::VERTICAL     ? move.y
                        : m_direction == Direction::HORIZONTAL ? move.x
                                                               : move.length();
        const Vec2 at = m_container->getPosition();
        const Vec2 low = minContainerOffset(), high = maxContainerOffset();
        if (m_direction == Direction::VERTICAL || m_direction == Direction::BOTH)
            if (at.y < low.y || at.y > high.y) move.y *= EDGE_FACTOR;
        if (m_direction == Direction::HORIZONTAL || m_direction == Direction::BOTH)
            if (at.x < low.x || at.x > high.x) move.x *= EDGE_FACTOR;
        // Returns without updating m_touchPoint, so small moves add up until their sum passes the
        // threshold.
        if (!m_touchMoved && std::fabs(pointsToInches(measure)) < START_THRESHOLD_INCHES) return;
        // The move that passes the threshold only starts the drag; applying it would make the
        // content jump by the distance gathered so far.
        if (!m_touchMoved) move = Vec2();
        m_touchPoint = point;
        m_touchMoved = true;
        if (m_direction == Direction::VERTICAL) move.x = 0.f;
        if (m_direction == Direction::HORIZONTAL) move.y = 0.f;
        if (m_direction == Direction::NONE) move = Vec2();
        // Kept as the first coasting step in case the finger lifts next.
        m_scrollDistance = move;
        setContentOffset(m_container->getPosition() + move);
    } else if (m_touches.size() == 2 && !m_dragging && m_touchLength > 0.f) {
        float length = m_container->convertTouchToNodeSpace(m_touches[0].get())
                           .distance(m_container->convertTouchToNodeSpace(m_touches[1].get()));
        // The length is in container space and shrinks as the scale grows, so repeated events do
        // not compound. From scale 1 with fingers 100 apart, spreading to 150 gives 1.5; the
        // length then reads 100 again and the scale stays 1.5.
        setZoomScale(getZoomScale() * length / m_touchLength);
    }
}

void ScrollView::onTouchEnded(Touch* touch, Event*) {
    if (!isVisible()) return;
    auto it = std::find(m_touches.begin(), m_touches.end(), touch);
    if (it != m_touches.end()) {
        // Tested before the touch is erased, so a size of 1 means this was the last finger. The
        // drag flag is cleared further down in the same call, and so does not stop the coasting
        // just scheduled.
        if (m_touches.size() == 1 && m_touchMoved)
            schedule([this](float dt) { deaccelerateScrolling(dt); }, kDecelerate);
        m_touches.erase(it);
    }
    if (m_touches.empty()) {
        m_dragging = false;
        m_touchMoved = false;
    }
}

void ScrollView::onTouchCancelled(Touch* touch, Event*) {
    if (!isVisible()) return;
    auto it = std::find(m_touches.begin(), m_touches.end(), touch);
    // Unlike a normal end, a cancelled touch starts no coasting.
    if (it != m_touches.end()) m_touches.erase(it);
    if (m_touches.empty()) {
        m_dragging = false;
        m_touchMoved = false;
    }
}

// ---- drawing

void ScrollView::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    if (!isVisible()) return;
    // Without clipping, content outside the view rectangle is drawn too.
    if (!m_clipping) {
        Layer::visit(renderer, parentTransform);
        return;
    }
    // The world rectangle of this frame's transform (the last one may be stale).
    AffineTransform world = parentTransform.concat(getNodeToParentTransform());
    m_clip.begin(renderer, getGlobalZOrder(), world.apply(Rect(Vec2(), m_viewSize)));
    Layer::visit(renderer, parentTransform);
    m_clip.end(renderer, getGlobalZOrder());
}

}  // namespace engine::extension
