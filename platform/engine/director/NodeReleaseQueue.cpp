#include "engine/director/NodeReleaseQueue.h"

#include <algorithm>
#include <cstdint>
#include <typeinfo>
#include <utility>

#include "engine/base/MainThreadQueue.h"
#include "engine/director/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/director/GoneAtOnce.h"
#include "engine/director/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/CallTarget.h"
#include "engine/scene/ChildSnapshot.h"
#include "engine/scene/ClassAnswers.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// Marks the span in which dying nodes hand their children to the queue; nested spans keep it
// open (a destructor may drop another tree).
class Collecting final {
public:
    explicit Collecting(bool& flag) : m_flag(flag), m_was(std::exchange(flag, true)) {}
    ~Collecting() { m_flag = m_was; }
    Collecting(const Collecting&) = delete;
    Collecting& operator=(const Collecting&) = delete;

private:
    bool& m_flag;
    bool m_was;
};
}  // namespace

NodeReleaseQueue& NodeReleaseQueue::instance() {
    // Never destroyed: nodes alive at exit call adopt from their destructors.
    if (!s_queue) {
        s_queue = new NodeReleaseQueue();
        // Room for the largest screens' trees, so that a drop does not grow the list as it goes.
        s_queue->m_pending.reserve(4096);
    }
    return *s_queue;
}

namespace {

void releaseLater(Node* root, int frames) {
    if (frames <= 0) {
        NodeReleaseQueue::instance().release(root);
        return;
    }
    // What is posted while the queue drains waits for the next frame's drain.
    MainThreadQueue::instance().post([root, frames] { releaseLater(root, frames - 1); });
}

}  // namespace

void NodeReleaseQueue::takeOffScreen(Node* root, int framesLater) {
    if (!root) return;
    root->retain();
    root->removeFromParent();
    releaseLater(root, framesLater);
}

void NodeReleaseQueue::release(Node* root) {
    if (!root) return;
    m_holdersKnown = false;
    Collecting collecting(m_collecting);
    if (!m_goneAtOnce.empty() && waitsWhole(root)) return;
    root->release();
}

// A dropped root whose own part is done where it is let go of waits like its children: its part
// runs now, where its destructor ran before, and its children get now, in their order, what its
// destructor gave them (those that must go at once, or are held elsewhere, are let go of here).
bool NodeReleaseQueue::waitsWhole(Node* root) {
    if (root->getReferenceCount() != 1 || root->getParent() != nullptr || !goIfRegistered(root)) return false;
    std::vector<Node*>& children = m_rootChildren;
    children = root->m_children;
    for (Node* child : children) {
        if (child->getReferenceCount() != 1 || holdsFreedAtOnce(child)) {
            // The root is out of the scene: taking a child off calls nothing on either.
            root->Node::removeChild(child, false);
            continue;
        }
        if (!m_goneAtOnce.empty()) goIfRegistered(child);
        if (!child->m_children.empty()) detachHeldDescendants(child);
    }
    children.clear();
    m_pending.push_back(root);
    return true;
}

void NodeReleaseQueue::releaseSome(std::size_t budget) {
    if (m_pending.empty()) return;
    if (!m_collecting) m_holdersKnown = false;
    Collecting collecting(m_collecting);
    for (std::size_t i = 0; i < budget && !m_pending.empty(); ++i) releaseNext();
}

void NodeReleaseQueue::releaseAll() {
    if (m_pending.empty()) return;
    if (!m_collecting) m_holdersKnown = false;
    Collecting collecting(m_collecting);
    while (!m_pending.empty()) releaseNext();
}

void NodeReleaseQueue::releaseNext() {
    Node* node = m_pending.back();
    m_pending.pop_back();
    const Node* outer = std::exchange(m_freeing, node);
    node->release();
    m_freeing = outer;
}

void NodeReleaseQueue::leaveForGood(Node* root) {
    if (root->changesLifeCycle()) {
        root->m_lifeCycle |= kLeavingForGood;
        root->onExit();
        root->cleanup();
        return;
    }
    exitLeaving(root);
    cleanupLeaving(root);
}

// Node::onExit for a node whose class keeps the engine's own: the same calls below it, except
// that each subtree of such nodes is cleaned up as it exits.
void NodeReleaseQueue::exitLeaving(Node* node) {
    node->Node::pause();
    node->m_running = false;
    exitChildrenLeaving(node);
}

// The children's part of the exit above, for a node of either kind: a child with calls of its
// own hears its exit, marked so that the walk goes on the same way below it.
void NodeReleaseQueue::exitChildrenLeaving(Node* node) {
    if (!(node->m_lifeCycle & Node::kLifeCycleBelow)) {
        for (std::size_t i = 0; i < node->m_children.size(); ++i) {
            Node* child = node->m_children[i];
            if (!child->m_running) continue;
            leavePlainly(child);
            child->m_lifeCycle |= kLeftCleanedUp;
        }
        return;
    }
    childwalk::forEachChild(node->m_children, [](Node* child) {
        if (!child->m_running) return;
        if (child->walksPlainly()) {
            leavePlainly(child);
            child->m_lifeCycle |= kLeftCleanedUp;
        } else if (child->changesLifeCycle()) {
            child->m_lifeCycle |= kLeavingForGood;
            child->onExit();
        } else {
            exitLeaving(child);
        }
    });
}

// Node::cleanup for the same nodes, once every exit is made: the subtrees cleaned up as they
// exited are passed over.
void NodeReleaseQueue::cleanupLeaving(Node* node) {
    node->stopAllActions();
    node->unscheduleAllCallbacks();
    cleanupChildrenLeaving(node);
}

void NodeReleaseQueue::cleanupChildrenLeaving(Node* node) {
    childwalk::forEachChild(node->m_children, [](Node* child) {
        if (child->m_lifeCycle & kLeftCleanedUp) {
            child->m_lifeCycle &= static_cast<uint8_t>(~kLeftCleanedUp);
            return;
        }
        if (child->walksPlainly())
            child->cleanupPlainly();
        else if (child->changesLifeCycle())
            child->cleanup();
        else
            cleanupLeaving(child);
    });
}

// Exit and clean-up in one: the schedules and actions the clean-up removes are not paused first;
// the listeners, which stay until the node is freed, are.
void NodeReleaseQueue::leavePlainly(Node* node) {
    node->m_paused = true;
    node->m_running = false;
    if (const uint8_t handed = node->m_handedTo; handed != 0) {
        Director* director = Director::getInstance();
        if (handed & Node::kHandedToDispatcher) director->getEventDispatcher()->pauseEventListenersForTarget(node);
        if (handed & Node::kHandedToActions) director->getActionManager()->removeAllActionsFromTarget(node);
        if (handed & Node::kHandedToScheduler) director->getScheduler()->unscheduleAllForTarget(node);
    }
    Node::prefetchForWalk(node->m_children);
    for (std::size_t i = 0; i < node->m_children.size(); ++i) {
        Node* child = node->m_children[i];
        if (child->m_running)
            leavePlainly(child);
        else
            child->cleanupPlainly();
    }
}

namespace {

// Whether the class of `node` has its own onExitTransitionDidStart. Where the compiler cannot
// tell, every class counts as having one, and the walk is made as it always was.
bool ownsExitTransitionStart(Node* node) {
    static const void* const plain = [] {
        Node probe;
        return callTarget(&probe, &Node::onExitTransitionDidStart);
    }();
    static ClassAnswers answers;
    return answers.of(node, [](Node* asked) {
        const void* target = callTarget(asked, &Node::onExitTransitionDidStart);
        return !target || target != plain;
    });
}

}  // namespace

// Node::onExitTransitionDidStart reaches each child that does not walk plainly, and below it the
// same way: true where one of them has its own form of the call.
bool NodeReleaseQueue::exitTransitionHeardBelow(Node* node) {
    if (!(node->m_lifeCycle & Node::kLifeCycleBelow)) return false;
    for (Node* child : node->m_children) {
        if (child->walksPlainly()) continue;
        if (ownsExitTransitionStart(child) || exitTransitionHeardBelow(child)) return true;
    }
    return false;
}

void NodeReleaseQueue::startExitTransition(Node* root) {
    if (ownsExitTransitionStart(root) || exitTransitionHeardBelow(root)) root->onExitTransitionDidStart();
}

void NodeReleaseQueue::noteChildAdded() {
    if (s_queue && s_queue->m_collecting) s_queue->m_holdersKnown = false;
}

inline bool NodeReleaseQueue::holdsFreedAtOnce(const Node* subtree) {
    if (m_freedAtOnce.empty() && m_goneAtOnce.empty()) return false;
    // A dying tree only loses links while it is freed (a node added anywhere drops what was
    // found), and the nodes asked about are never above a link already cut: the paths marked at
    // the first question answer every later one.
    if (!m_holdersKnown) markHolders();
    return subtree->m_releaseMark == m_holderMark;
}

void NodeReleaseQueue::markHolders() {
    if (++m_holderMark == 0) m_holderMark = 1;
    // A node already marked has its whole way up marked: the climb stops there.
    for (const Node* node : m_freedAtOnce)
        for (const Node* up = node; up && up->m_releaseMark != m_holderMark; up = up->getParent())
            up->m_releaseMark = m_holderMark;
    // A node whose own part is done where it is let go of waits like the others: only the nodes
    // above it must go at once, so that it is let go of in the frame it always was.
    for (const Gone& entry : m_goneAtOnce)
        for (const Node* up = entry.node->getParent(); up && up->m_releaseMark != m_holderMark; up = up->getParent())
            up->m_releaseMark = m_holderMark;
    m_holdersKnown = true;
}

// Inline in letGoOfChildren, with the checks most children end at: a child somebody else holds,
// a leaf, a tree with no node freed at once.
inline bool NodeReleaseQueue::take(const Node* parent, Node* child) {
    if (child->getReferenceCount() != 1) return false;
    // The children of a waiting node were looked through when it came in, for nodes freed at
    // once as for nodes held elsewhere: its whole tree had neither (or it would not wait).
    if (parent != m_freeing) {
        if (holdsFreedAtOnce(child)) return false;
        // Its own part first, as its destructor's body ran before its children went.
        if (!m_goneAtOnce.empty()) goIfRegistered(child);
        // Most children handed over are leaves (labels, icons): nothing below them to look at.
        if (!child->m_children.empty()) detachHeldDescendants(child);
    } else if (!m_goneAtOnce.empty()) {
        goIfRegistered(child);
    }
    m_pending.push_back(child);
    return true;
}

void NodeReleaseQueue::letGoOfChildren(const Node* parent, const std::vector<Node*>& children) {
    for (Node* child : children) {
        child->m_parent = nullptr;
        // Asked again for each child: a child released here may drop another tree meanwhile.
        if (!(s_queue && s_queue->m_collecting && s_queue->take(parent, child))) child->release();
    }
}

void NodeReleaseQueue::detachHeldDescendants(Node* subtree) {
    // Scratch lists kept between calls: a dropped screen makes thousands of these walks.
    std::vector<Node*>& walk = m_walk;
    std::vector<Node*>& held = m_held;
    walk.assign(1, subtree);
    while (!walk.empty()) {
        Node* node = walk.back();
        walk.pop_back();
        for (Node* child : node->m_children) {
            if (child->getReferenceCount() > 1)
                held.push_back(child);
            else if (!child->m_children.empty())
                walk.push_back(child);
        }
        if (held.empty()) continue;
        // The node is out of the scene: taking a child off calls nothing on either.
        for (Node* child : held) node->Node::removeChild(child, false);
        held.clear();
    }
}

bool NodeReleaseQueue::goIfRegistered(const Node* node) {
    for (const Gone& entry : m_goneAtOnce)
        if (entry.node == node) {
            // Unregisters it: the entry is not used after this.
            entry.gone->go();
            return true;
        }
    return false;
}

void NodeReleaseQueue::registerFreedAtOnce(const Node* node) {
    if (node && std::find(m_freedAtOnce.begin(), m_freedAtOnce.end(), node) == m_freedAtOnce.end()) {
        m_freedAtOnce.push_back(node);
        m_holdersKnown = false;
    }
}

void NodeReleaseQueue::unregisterFreedAtOnce(const Node* node) {
    auto it = std::find(m_freedAtOnce.begin(), m_freedAtOnce.end(), node);
    if (it == m_freedAtOnce.end()) return;
    *it = m_freedAtOnce.back();
    m_freedAtOnce.pop_back();
    // One going while a tree is freed has had every node above it freed already: what was found
    // still answers for the rest.
    if (!m_collecting) m_holdersKnown = false;
}

void NodeReleaseQueue::registerGoneAtOnce(const Node* node, GoneAtOnce* gone) {
    if (!node || !gone) return;
    for (const Gone& entry : m_goneAtOnce)
        if (entry.node == node) return;
    m_goneAtOnce.push_back(Gone{node, gone});
    m_holdersKnown = false;
}

void NodeReleaseQueue::unregisterGoneAtOnce(const Node* node) {
    auto it = std::find_if(m_goneAtOnce.begin(), m_goneAtOnce.end(), [node](const Gone& e) { return e.node == node; });
    if (it == m_goneAtOnce.end()) return;
    *it = m_goneAtOnce.back();
    m_goneAtOnce.pop_back();
    // As for a node freed at once: what was found still answers while a tree is freed.
    if (!m_collecting) m_holdersKnown = false;
}

}  // namespace engine
