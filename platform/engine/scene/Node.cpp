#include "engine/scene/Node.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <typeinfo>

#include "engine/base/CreateNode.h"
#include "engine/base/Log.h"
#include "engine/director/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/director/NodeReleaseQueue.h"
#include "engine/director/Scheduler.h"
#include "engine/director/actions/Action.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/CallTarget.h"
#include "engine/scene/ClassAnswers.h"
#include "engine/scene/ChildSnapshot.h"
#include "engine/scene/Scene.h"

namespace engine {

using childwalk::forEachChild;

namespace {
uint64_t g_nextArrival = 1;

bool drawsBefore(const Node* a, const Node* b) {
    if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
    return a->getOrderOfArrival() < b->getOrderOfArrival();
}

// z, then arrival, is a total order, so every sort gives the same list. A list out of order is
// mostly one sorted before with a few children added or moved since (a battle adds a label a
// frame among hundreds): those are moved into place one by one. Once that takes too many moves,
// the rest (often a block of children added at once) is sorted on its own and merged into the
// part already in order.
void sortChildren(std::vector<Node*>& children) {
    std::size_t moves = 0;
    const std::size_t mostMoves = 4 * children.size() + 16;
    for (std::size_t i = 1; i < children.size(); ++i) {
        Node* child = children[i];
        std::size_t j = i;
        for (; j > 0 && drawsBefore(child, children[j - 1]); --j) children[j] = children[j - 1];
        children[j] = child;
        moves += i - j;
        if (moves > mostMoves) {
            const auto sorted = children.begin() + static_cast<std::ptrdiff_t>(i + 1);
            std::sort(sorted, children.end(), drawsBefore);
            std::inplace_merge(children.begin(), sorted, children.end(), drawsBefore);
            return;
        }
    }
}

}  // namespace

Node::Node() : m_orderOfArrival(g_nextArrival++) {}

Node* Node::create() { return createNode<Node>(); }

bool Node::init() { return true; }

Node::~Node() {
    if (!m_children.empty()) NodeReleaseQueue::letGoOfChildren(this, m_children);
    m_children.clear();
    if (m_handedTo == 0) return;
    if (Director* director = Director::getInstanceIfCreated()) {
        if (m_handedTo & kHandedToActions) director->getActionManager()->removeAllActionsFromTarget(this);
        if (m_handedTo & kHandedToScheduler) director->getScheduler()->unscheduleAllForTarget(this);
        if (m_handedTo & kHandedToDispatcher) director->getEventDispatcher()->removeEventListenersForTarget(this);
    }
}

std::string Node::getDescription() const {
    std::string text = "<";
    text += getTypeName();
    text += " | tag = " + std::to_string(m_tag);
    if (!m_name.empty()) text += ", name = \"" + m_name + "\"";
    text += ">";
    return text;
}

Scheduler* Node::getScheduler() const { return Director::getInstance()->getScheduler(); }
ActionManager* Node::getActionManager() const { return Director::getInstance()->getActionManager(); }
EventDispatcher* Node::getEventDispatcher() const { return Director::getInstance()->getEventDispatcher(); }

// ---- tree

void Node::addChild(Node* child) { addChild(child, child ? child->m_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->m_tag : INVALID_TAG); }

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) {
        log("Node::addChild: null child ignored");
        return;
    }
    child->m_tag = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) {
        log("Node::addChild: null child ignored");
        return;
    }
    child->m_name = name;
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    if (child->m_parent) {
        log("Node::addChild: %s already has a parent; not added", child->getDescription().c_str());
        return;
    }
    if (child == this) {
        log("Node::addChild: a node cannot be its own child");
        return;
    }
    child->retain();
    child->m_parent = this;
    // Its items of an earlier place are not where its new place would keep them.
    child->markDrawChanged();
    NodeReleaseQueue::noteChildAdded();
    child->m_localZOrder = localZOrder;
    child->m_orderOfArrival = g_nextArrival++;
    if (!(m_lifeCycle & kLifeCycleBelow) && ((child->m_lifeCycle & kLifeCycleBelow) || child->changesLifeCycle()))
        noteLifeCycleBelow();
    // The newest child comes last among its z: at or above the z of the last child, a sorted
    // list stays sorted.
    const bool staysSorted = m_childrenSorted && (m_children.empty() || m_children.back()->m_localZOrder <= localZOrder);
    // Room for a few children at once: a node with children mostly has several.
    if (m_children.capacity() == 0) m_children.reserve(4);
    m_children.push_back(child);
    if (!staysSorted) dirtyChildOrder();

    child->updateDisplayedOpacity(m_cascadeOpacity ? m_displayedOpacity : 255);
    child->updateDisplayedColor(m_cascadeColor ? m_displayedColor : Color3B::WHITE);

    if (m_running) {
        child->onEnter();
        if (m_transitionFinished) child->onEnterTransitionDidFinish();
    }
}

Node* Node::getChildByTag(int tag) const {
    if (tag == INVALID_TAG) return nullptr;
    for (Node* child : m_children)
        if (child->m_tag == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(std::string_view name) const {
    if (name.empty()) return nullptr;
    for (Node* child : m_children)
        if (child->m_name == name) return child;
    return nullptr;
}

void Node::sortChildrenNow() const {
    sortChildren(m_children);
    m_childrenSorted = true;
}

void Node::sortAllChildren() { getChildren(); }

Scene* Node::getScene() const {
    const Node* node = this;
    while (node->m_parent) node = node->m_parent;
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // The exit callbacks may change the tree: hold the child and look it up again afterwards.
    RefPtr<Node> keep(child);
    if (m_running) {
        child->onExitTransitionDidStart();
        if (cleanup)
            NodeReleaseQueue::leaveForGood(child);
        else
            child->onExit();
    } else if (cleanup) {
        child->cleanup();
    }
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    m_children.erase(it);
    child->m_parent = nullptr;
    markDrawChanged();
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
    else
        log("Node::removeChildByTag: no child with tag %d", tag);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name))
        removeChild(child, cleanup);
    else
        log("Node::removeChildByName: no child named \"%s\"", name.c_str());
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> children;
    children.swap(m_children);
    for (Node* child : children) {
        if (m_running) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->m_parent = nullptr;
    }
    for (Node* child : children) child->release();
    m_childrenSorted = true;
    markDrawChanged();
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->m_parent != this) return;
    child->m_localZOrder = localZOrder;
    child->m_orderOfArrival = g_nextArrival++;
    dirtyChildOrder();
    child->markDrawChanged();
}

void Node::setLocalZOrder(int localZOrder) {
    if (m_parent)
        m_parent->reorderChild(this, localZOrder);
    else if (m_localZOrder != localZOrder) {
        m_localZOrder = localZOrder;
        markDrawChanged();
    }
}

// ---- transform

void Node::setPosition(const Vec2& position) {
    if (m_position == position) return;
    m_position = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (m_anchorPoint == anchor) return;
    m_anchorPoint = anchor;
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    if (m_ignoreAnchorPointForPosition == ignore) return;
    m_ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    if (m_contentSize == size) return;
    m_contentSize = size;
    markTransformDirty();
}

void Node::setScale(float scaleX, float scaleY) {
    if (m_scaleX == scaleX && m_scaleY == scaleY) return;
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    if (m_rotation == degrees) return;
    m_rotation = degrees;
    markTransformDirty();
}

void Node::makeNodeToParentTransform() const {
    Vec2 anchor = getAnchorPointInPoints();
    Vec2 origin = m_position;
    if (m_ignoreAnchorPointForPosition) origin += anchor;
    // parent = origin + R * S * (p - anchor)
    float a = m_scaleX, b = 0.f, c = 0.f, d = m_scaleY;
    if (m_rotation != 0.f) {
        AffineTransform r = AffineTransform::rotationDegrees(m_rotation);
        a = r.a * m_scaleX;
        b = r.b * m_scaleX;
        c = r.c * m_scaleY;
        d = r.d * m_scaleY;
    }
    m_transform = AffineTransform{a, b, c, d, origin.x - (a * anchor.x + c * anchor.y),
                                  origin.y - (b * anchor.x + d * anchor.y)};
    m_transformDirty = false;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = m_parent; p; p = p->m_parent) t = p->getNodeToParentTransform().concat(t);
    return t;
}

Rect Node::getBoundingBox() const { return getNodeToParentTransform().apply(Rect(Vec2(), m_contentSize)); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const { return convertToNodeSpaceAR(touch->getLocation()); }

// ---- appearance

void Node::setOpacity(uint8_t opacity) {
    m_realOpacity = opacity;
    uint8_t parentOpacity = (m_parent && m_parent->m_cascadeOpacity) ? m_parent->m_displayedOpacity : 255;
    updateDisplayedOpacity(parentOpacity);
}

// Children always hold what this node's shown value gives them, so an unchanged value (the
// common case while a screen is put together) leaves the subtree as it is.
void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // Under an opaque parent, the mostly-met case, the node shows its own opacity (x * 255 / 255).
    const auto shown = parentOpacity == 255 ? m_realOpacity : static_cast<uint8_t>(m_realOpacity * parentOpacity / 255);
    if (shown == m_displayedOpacity) return;
    m_displayedOpacity = shown;
    markDrawChanged();
    if (m_cascadeOpacity)
        for (Node* child : m_children) child->updateDisplayedOpacity(m_displayedOpacity);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (m_cascadeOpacity == enabled) return;
    m_cascadeOpacity = enabled;
    uint8_t passed = enabled ? m_displayedOpacity : 255;
    for (Node* child : m_children) child->updateDisplayedOpacity(passed);
}

void Node::setColor(const Color3B& color) {
    m_realColor = color;
    Color3B parentColor = (m_parent && m_parent->m_cascadeColor) ? m_parent->m_displayedColor : Color3B::WHITE;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // Under a white parent, the mostly-met case, the node shows its own colour.
    const Color3B shown = parentColor == Color3B::WHITE
                              ? m_realColor
                              : Color3B(static_cast<uint8_t>(m_realColor.r * parentColor.r / 255),
                                        static_cast<uint8_t>(m_realColor.g * parentColor.g / 255),
                                        static_cast<uint8_t>(m_realColor.b * parentColor.b / 255));
    if (shown == m_displayedColor) return;
    m_displayedColor = shown;
    markDrawChanged();
    if (m_cascadeColor)
        for (Node* child : m_children) child->updateDisplayedColor(m_displayedColor);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (m_cascadeColor == enabled) return;
    m_cascadeColor = enabled;
    Color3B passed = enabled ? m_displayedColor : Color3B::WHITE;
    for (Node* child : m_children) child->updateDisplayedColor(passed);
}

// ---- actions

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node::runAction: null action ignored on %s", getDescription().c_str());
        return nullptr;
    }
    m_handedTo |= kHandedToActions;
    getActionManager()->addAction(action, this, isHeld());
    return action;
}

void Node::stopAction(Action* action) { getActionManager()->removeAction(action); }

void Node::stopAllActions() {
    if (m_handedTo & kHandedToActions) getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopActionByTag(int tag) { getActionManager()->removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag) { getActionManager()->removeAllActionsByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return getActionManager()->getActionByTag(tag, this); }

std::size_t Node::getNumberOfRunningActions() const {
    return getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// ---- schedules

void Node::schedule(const ScheduleCallback& callback, const std::string& key) {
    schedule(callback, 0.f, REPEAT_FOREVER, 0.f, key);
}

void Node::schedule(const ScheduleCallback& callback, float interval, const std::string& key) {
    schedule(callback, interval, REPEAT_FOREVER, 0.f, key);
}

Node::ScheduleCallback Node::heldDuring(const ScheduleCallback& callback) {
    // A node that removes itself from its own callback lives until the callback returns.
    return [this, callback](float dt) {
        RefPtr<Node> keep(this);
        callback(dt);
    };
}

void Node::schedule(const ScheduleCallback& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    if (!callback) return;
    scheduleHeld(heldDuring(callback), interval, repeat, delay, key);
}

void Node::scheduleOnce(const ScheduleCallback& callback, float delay, const std::string& key) {
    if (!callback) return;
    scheduleHeld(heldDuring(callback), 0.f, 0, delay, key);
}

void Node::scheduleHeld(ScheduleCallback held, float interval, unsigned repeat, float delay, const std::string& key) {
    m_handedTo |= kHandedToScheduler;
    getScheduler()->schedule(std::move(held), this, interval, repeat, delay, isHeld(), key);
}

void Node::unschedule(const std::string& key) { getScheduler()->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const { return getScheduler()->isScheduled(key, this); }

void Node::scheduleUpdateWithPriority(int priority) {
    m_handedTo |= kHandedToScheduler;
    getScheduler()->scheduleUpdate(this, priority, isHeld(), heldDuring([this](float dt) { update(dt); }));
}

void Node::unscheduleUpdate() { getScheduler()->unscheduleUpdate(this); }

void Node::update(float) {}

void Node::unscheduleAllCallbacks() {
    if (m_handedTo & kHandedToScheduler) getScheduler()->unscheduleAllForTarget(this);
}

// What the node schedules, runs or listens to later starts held while the node is (isHeld), so
// a node that handed nothing over has nothing to pause or resume.
void Node::pause() {
    m_paused = true;
    if (m_handedTo == 0) return;
    Director* director = Director::getInstance();
    if (m_handedTo & kHandedToScheduler) director->getScheduler()->pauseTarget(this);
    if (m_handedTo & kHandedToActions) director->getActionManager()->pauseTarget(this);
    if (m_handedTo & kHandedToDispatcher) director->getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    m_paused = false;
    if (m_handedTo == 0) return;
    Director* director = Director::getInstance();
    if (m_handedTo & kHandedToScheduler) director->getScheduler()->resumeTarget(this);
    if (m_handedTo & kHandedToActions) director->getActionManager()->resumeTarget(this);
    if (m_handedTo & kHandedToDispatcher) director->getEventDispatcher()->resumeEventListenersForTarget(this);
}

// ---- life cycle

namespace {
// Whether the class of `node` has its own form of a call the life-cycle walks make. Where the
// compiler cannot tell, every class counts as having one, and every walk makes every call.
bool classChangesLifeCycle(Node* node) {
    static constexpr NodeCall kCalls[] = {&Node::onEnter, &Node::onEnterTransitionDidFinish,
                                          &Node::onExitTransitionDidStart, &Node::onExit,
                                          &Node::cleanup, &Node::pause, &Node::resume};
    constexpr std::size_t kCount = sizeof(kCalls) / sizeof(kCalls[0]);
    struct Plain {
        const void* calls[kCount];
    };
    static const Plain plain = [] {
        Plain found{};
        Node probe;
        for (std::size_t i = 0; i < kCount; ++i) found.calls[i] = callTarget(&probe, kCalls[i]);
        return found;
    }();
    for (std::size_t i = 0; i < kCount; ++i) {
        const void* target = callTarget(node, kCalls[i]);
        if (!target || target != plain.calls[i]) return true;
    }
    return false;
}
}  // namespace

bool Node::learnLifeCycle() {
    static ClassAnswers answers;
    m_lifeCycle |= answers.of(this, classChangesLifeCycle) ? (kLifeCycleKnown | kLifeCycleOwn) : kLifeCycleKnown;
    return (m_lifeCycle & kLifeCycleOwn) != 0;
}

void Node::noteLifeCycleBelow() {
    // Every node above one that has the mark has it too: the climb stops at the first.
    for (Node* node = this; node && !(node->m_lifeCycle & kLifeCycleBelow); node = node->m_parent)
        node->m_lifeCycle |= kLifeCycleBelow;
}

void Node::onEnter() {
    m_transitionFinished = false;
    m_running = true;
    m_lifeCycle &= static_cast<uint8_t>(~(NodeReleaseQueue::kLeftCleanedUp | NodeReleaseQueue::kLeavingForGood));
    resume();
    if (!(m_lifeCycle & kLifeCycleBelow)) return enterChildrenPlainly();
    prefetchForWalk(m_children);
    forEachChild(m_children, [](Node* child) {
        if (child->m_running) return;
        if (child->walksPlainly())
            child->enterPlainly();
        else
            child->onEnter();
    });
}

void Node::enterPlainly() {
    m_transitionFinished = false;
    m_running = true;
    m_lifeCycle &= static_cast<uint8_t>(~(NodeReleaseQueue::kLeftCleanedUp | NodeReleaseQueue::kLeavingForGood));
    Node::resume();
    enterChildrenPlainly();
}

void Node::enterChildrenPlainly() {
    prefetchForWalk(m_children);
    for (std::size_t i = 0; i < m_children.size(); ++i)
        if (!m_children[i]->m_running) m_children[i]->enterPlainly();
}

void Node::onEnterTransitionDidFinish() {
    m_transitionFinished = true;
    if (!(m_lifeCycle & kLifeCycleBelow)) {
        for (std::size_t i = 0; i < m_children.size(); ++i) m_children[i]->finishEnterPlainly();
        return;
    }
    forEachChild(m_children, [](Node* child) {
        if (child->walksPlainly())
            child->finishEnterPlainly();
        else
            child->onEnterTransitionDidFinish();
    });
}

void Node::finishEnterPlainly() {
    m_transitionFinished = true;
    for (std::size_t i = 0; i < m_children.size(); ++i) m_children[i]->finishEnterPlainly();
}

void Node::onExitTransitionDidStart() {
    // The engine's own call only passes it on: a subtree of such nodes has nothing to hear.
    if (!(m_lifeCycle & kLifeCycleBelow)) return;
    forEachChild(m_children, [](Node* child) {
        if (!child->walksPlainly()) child->onExitTransitionDidStart();
    });
}

void Node::onExit() {
    pause();
    m_running = false;
    if (m_lifeCycle & NodeReleaseQueue::kLeavingForGood) return NodeReleaseQueue::exitChildrenLeaving(this);
    if (!(m_lifeCycle & kLifeCycleBelow)) return exitChildrenPlainly();
    forEachChild(m_children, [](Node* child) {
        if (!child->m_running) return;
        if (child->walksPlainly())
            child->exitPlainly();
        else
            child->onExit();
    });
}

void Node::exitPlainly() {
    Node::pause();
    m_running = false;
    exitChildrenPlainly();
}

void Node::exitChildrenPlainly() {
    prefetchForWalk(m_children);
    for (std::size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i]->m_running) m_children[i]->exitPlainly();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    if (m_lifeCycle & NodeReleaseQueue::kLeavingForGood) {
        m_lifeCycle &= static_cast<uint8_t>(~NodeReleaseQueue::kLeavingForGood);
        return NodeReleaseQueue::cleanupChildrenLeaving(this);
    }
    if (!(m_lifeCycle & kLifeCycleBelow)) return cleanupChildrenPlainly();
    forEachChild(m_children, [](Node* child) {
        if (child->walksPlainly())
            child->cleanupPlainly();
        else
            child->cleanup();
    });
}

void Node::cleanupPlainly() {
    stopAllActions();
    unscheduleAllCallbacks();
    cleanupChildrenPlainly();
}

void Node::cleanupChildrenPlainly() {
    prefetchForWalk(m_children);
    for (std::size_t i = 0; i < m_children.size(); ++i) m_children[i]->cleanupPlainly();
}

// ---- drawing

namespace {
bool sameBits(const AffineTransform& a, const AffineTransform& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

struct Node::KeptState {
    Node* node;
    KeptRecord record;
    bool changed;
};

// Inline: every visible child of every visited node comes through here.
inline void Node::visitChild(Renderer* renderer, Node* child, uint32_t fresh, bool fadedAbove) {
    const KeptRecord& kept = child->m_kept;
    if (kept.pass == fresh && fresh != 0 && kept.keepable && !child->m_drawChanged &&
        kept.first == renderer->queuedCount() && renderer->canKeep(kept.count)) {
        if (Renderer::isCheckingKeptItems()) {
            child->checkKeptItems(renderer, m_worldTransform, fadedAbove);
        } else {
            renderer->keep(kept.count, kept.faded || fadedAbove);
        }
        child->m_kept.pass = renderer->pass();
        child->m_kept.faded = renderer->getAlpha() != 1.f;
        return;
    }
    if (!child->m_keepsDraws) renderer->noteUnkept();
    renderer->setFreshFor(child, fresh, fadedAbove);
    child->visit(renderer, m_worldTransform);
}

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    if (!m_visible) return;
    const uint32_t pass = renderer->pass();
    // Placed in the frame before, by itself or kept with a node above, the node's children were
    // placed in its last whole visit, which their records tell; else only a child placed on its
    // own in the frame before may keep.
    const bool placedBefore = m_kept.pass + 1 == pass || renderer->isFreshFor(this, m_kept.pass);
    // Its items, and so its children's, may hold a fade they were kept under.
    const bool fadedBefore = placedBefore && (m_kept.faded || renderer->isFadedFor(this));
    // Placed twice in one frame (drawn again from elsewhere), its record tells of neither place.
    const bool again = m_kept.pass == pass;
    // Cleared first: a change made while the subtree is drawn leaves the node marked.
    m_drawChanged = false;
    const std::size_t first = renderer->queuedCount();
    const uint32_t breaks = renderer->keepBreaks();
    const AffineTransform world = parentTransform.concat(getNodeToParentTransform());
    // The children's records stand under the world transform they were drawn under.
    const uint32_t fresh = placedBefore && sameBits(world, m_worldTransform) ? m_kept.fullPass : 0;
    m_worldTransform = world;
    const std::vector<Node*>& children = getChildren();
    // A hidden node queues nothing, whatever its class (every visit starts by looking): its call
    // is skipped here.
    std::size_t i = 0;
    for (; i < children.size() && children[i]->m_localZOrder < 0; ++i)
        if (children[i]->m_visible) visitChild(renderer, children[i], fresh, fadedBefore);
    // The node's world transform is the model-view while it draws; the one before comes back
    // once its subtree is done.
    const AffineTransform* before = renderer->swapModelView(&m_worldTransform);
    draw(renderer, m_worldTransform);
    for (; i < children.size(); ++i)
        if (children[i]->m_visible) visitChild(renderer, children[i], fresh, fadedBefore);
    renderer->swapModelView(before);
    const std::size_t end = renderer->queuedCount();
    m_kept = KeptRecord{pass, pass, static_cast<uint32_t>(first), static_cast<uint32_t>(end - first),
                        m_keepsDraws && !again && renderer->keepBreaks() == breaks, renderer->getAlpha() != 1.f};
}

void Node::collectRecords(std::vector<KeptState>& out) {
    out.push_back(KeptState{this, m_kept, m_drawChanged});
    for (Node* child : m_children) child->collectRecords(out);
}

// Draws the subtree anew where it would keep its items, and compares: the same items must come,
// or a change was not reported. The records are then put back as a keep leaves them, so that the
// frames after go on as they would have.
void Node::checkKeptItems(Renderer* renderer, const AffineTransform& parentTransform, bool fadedAbove) {
    const std::size_t first = m_kept.first;
    const std::size_t count = m_kept.count;
    const std::vector<DrawItem> kept = renderer->copyItems(first, count, m_kept.faded || fadedAbove);
    std::vector<KeptState> records;
    collectRecords(records);
    renderer->setFreshFor(this, m_kept.pass, fadedAbove);
    visit(renderer, parentTransform);
    std::string difference;
    if (renderer->queuedCount() - first != count) {
        difference = "it queues " + std::to_string(renderer->queuedCount() - first) + " items instead of " +
                     std::to_string(count);
    } else {
        for (std::size_t i = 0; i < count && difference.empty(); ++i) {
            const DrawItem& a = kept[i];
            const DrawItem& b = renderer->queuedItem(first + i);
            if (a.kind != b.kind || a.tag != b.tag || a.node != b.node || std::strcmp(a.typeName, b.typeName) != 0 ||
                a.texture.get() != b.texture.get() || std::memcmp(&a.textureRect, &b.textureRect, sizeof(Rect)) != 0 ||
                a.text != b.text || std::strcmp(a.shape, b.shape) != 0 || std::memcmp(&a.rect, &b.rect, sizeof(Rect)) != 0 ||
                !(a.color == b.color) ||
                a.opacity != b.opacity || a.unfaded != b.unfaded || a.globalZ != b.globalZ || a.localZ != b.localZ ||
                a.flippedX != b.flippedX || a.flippedY != b.flippedY)
                difference = "its item " + std::to_string(i) + " (of " + (b.node ? b.node->getDescription() : "no node") +
                             ") differs";
        }
    }
    if (!difference.empty()) {
        const std::string line = "Node: " + getDescription() + " kept its draw items of the frame before, but drawn anew " +
                                 difference + ": a change to it was not reported";
        log("%s", line.c_str());
        // Also where a test's log capture cannot lose it: the process ends here.
        std::fprintf(stderr, "%s\n", line.c_str());
        std::abort();
    }
    for (const KeptState& state : records) {
        state.node->m_kept = state.record;
        state.node->m_drawChanged = state.changed;
    }
    renderer->noteKept(count);
}

void Node::draw(Renderer*, const AffineTransform&) {}

}  // namespace engine
