#include "engine/director/NodeReleaseQueue.h"

#include <algorithm>
#include <utility>

#include "engine/scene/Node.h"

namespace engine {

namespace {
NodeReleaseQueue* g_queue = nullptr;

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
    if (!g_queue) g_queue = new NodeReleaseQueue();
    return *g_queue;
}

void NodeReleaseQueue::release(Node* root) {
    if (!root) return;
    m_holdersKnown = false;
    Collecting collecting(m_collecting);
    root->release();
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

void NodeReleaseQueue::noteChildAdded() {
    if (g_queue && g_queue->m_collecting) g_queue->m_holdersKnown = false;
}

bool NodeReleaseQueue::adopt(const Node* parent, Node* child) {
    return g_queue && g_queue->m_collecting && g_queue->take(parent, child);
}

bool NodeReleaseQueue::take(const Node* parent, Node* child) {
    if (child->getReferenceCount() != 1) return false;
    // The children of a waiting node were looked through when it came in, for nodes freed at
    // once as for nodes held elsewhere: its whole tree had neither (or it would not wait).
    if (parent != m_freeing) {
        if (holdsFreedAtOnce(child)) return false;
        detachHeldDescendants(child);
    }
    m_pending.push_back(child);
    return true;
}

void NodeReleaseQueue::detachHeldDescendants(Node* subtree) {
    // Most children handed over are leaves (labels, icons): nothing below them to look at.
    if (subtree->m_children.empty()) return;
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

bool NodeReleaseQueue::holdsFreedAtOnce(const Node* subtree) {
    if (m_freedAtOnce.empty()) return false;
    // A dying tree only loses links while it is freed (a node added anywhere drops what was
    // found), and the nodes asked about are never above a link already cut: the paths marked at
    // the first question answer every later one.
    if (!m_holdersKnown) {
        if (++m_holderMark == 0) m_holderMark = 1;
        // A node already marked has its whole way up marked: the climb stops there.
        for (const Node* node : m_freedAtOnce)
            for (const Node* up = node; up && up->m_releaseMark != m_holderMark; up = up->getParent())
                up->m_releaseMark = m_holderMark;
        m_holdersKnown = true;
    }
    return subtree->m_releaseMark == m_holderMark;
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

}  // namespace engine
