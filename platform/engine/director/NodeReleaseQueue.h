#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class GoneAtOnce;
class Node;

// Frees the node trees the director lets go of (replaced and popped scenes, ended transitions)
// over the frames after the change instead of in the frame that shows the next scene.
//
// The dropped root itself goes at once, so its destructor runs where it always did. Each child
// that only its dying parent holds waits here instead (it is already out of the scene: exited
// and cleaned up, so nothing of it runs again) and is freed later, a few nodes a frame; its own
// children wait in turn, parents always before their children, as before. A node somebody else
// also holds is let go of as before, and one such anywhere below a waiting node is taken off its
// parent at once: it is free to join another tree in the same frame as it always was.
//
// Nodes whose destructors do more than free memory (they reset shared state, end a connection,
// answer a waiting caller) are registered (see FreedAtOnce): such a node and the nodes above it
// are freed at once, in the order they always were, so that no state differs on any frame.
// Nodes whose destructors do such things but are otherwise only memory (see GoneAtOnce) have
// those things done where they are let go of, and wait like the others; only the nodes above
// them are freed at once.
class NodeReleaseQueue final {
public:
    static NodeReleaseQueue& instance();

    NodeReleaseQueue(const NodeReleaseQueue&) = delete;
    NodeReleaseQueue& operator=(const NodeReleaseQueue&) = delete;

    // Drops the caller's reference to `root`; what that frees is split as above. A root that is
    // itself gone at once has its part done here, the children its freeing would let go of at
    // once let go of here, and waits with the rest.
    void release(Node* root);
    // Takes a tree off the screen at once (off its parent) and lets go of it at the start of the
    // frame `framesLater` frames on (0: at once), so that the queue frees its nodes over the frames
    // from then instead of in the frame it left. Later frames suit a tree whose leaving frame, or
    // the one after, has much to do, or one a caller still holds until its tick returns.
    static void takeOffScreen(Node* root, int framesLater);
    // Frees up to `budget` waiting nodes (and whatever their destructors free with them).
    void releaseSome(std::size_t budget);
    // Frees everything waiting.
    void releaseAll();
    std::size_t pendingCount() const { return m_pending.size(); }

    // Called by a node's destructor for its children, in their order: each is taken off the
    // parent, and the queue takes the reference of each one it keeps (freed later); the others are
    // released here. One call for them all: the top of a dropped screen has hundreds, and outside
    // a drop every child is released at once.
    static void letGoOfChildren(const Node* parent, const std::vector<Node*>& children);
    // Called whenever a node gets a child: what the queue knows of the trees is then stale.
    static void noteChildAdded();

    // onExit() then cleanup() of a tree that leaves for good (a dropped scene, a child removed
    // with clean-up), before it is let go of. The nodes whose class has its own calls get them in
    // the same order; a subtree of nodes that keep the engine's own is exited and cleaned up in
    // one walk, without pausing the schedules and actions its clean-up removes right after, also
    // where it hangs below a node with calls of its own.
    static void leaveForGood(Node* root);
    // Marks the top of a subtree cleaned up with its exit, until the node enters again.
    static constexpr uint8_t kLeftCleanedUp = 8;
    // Marks a node with calls of its own whose exit and clean-up are those of a tree leaving for
    // good, from its exit to its clean-up (or until it enters again): Node::onExit and
    // Node::cleanup then walk its children as the walk above does.
    static constexpr uint8_t kLeavingForGood = 16;
    static void exitChildrenLeaving(Node* node);
    static void cleanupChildrenLeaving(Node* node);
    // root->onExitTransitionDidStart() for a scene leaving the screen, made only where a node
    // that would hear it has its own form of it: the engine's own only passes it on, so a tree
    // without such a node is only looked through, without the walk's snapshots.
    static void startExitTransition(Node* root);

    // Nodes freed in the frame their scene goes; `node` must call unregisterFreedAtOnce before it dies.
    void registerFreedAtOnce(const Node* node);
    void unregisterFreedAtOnce(const Node* node);
    // Nodes whose `gone` runs where they are let go of; `node` must unregister before it dies.
    void registerGoneAtOnce(const Node* node, GoneAtOnce* gone);
    void unregisterGoneAtOnce(const Node* node);

private:
    NodeReleaseQueue() = default;

    static inline NodeReleaseQueue* s_queue = nullptr;

    static void exitLeaving(Node* node);
    static void cleanupLeaving(Node* node);
    static void leavePlainly(Node* node);
    static bool exitTransitionHeardBelow(Node* node);

    bool take(const Node* parent, Node* child);
    bool waitsWhole(Node* root);
    bool holdsFreedAtOnce(const Node* subtree);
    void markHolders();
    void detachHeldDescendants(Node* subtree);
    bool goIfRegistered(const Node* node);
    void releaseNext();

    // Each holds the one reference left; nothing below one of them is held from outside it.
    std::vector<Node*> m_pending;
    const Node* m_freeing = nullptr;  // the waiting node being freed now
    std::vector<Node*> m_walk;
    std::vector<Node*> m_held;
    std::vector<Node*> m_rootChildren;
    std::vector<const Node*> m_freedAtOnce;
    struct Gone {
        const Node* node;
        GoneAtOnce* gone;
    };
    std::vector<Gone> m_goneAtOnce;
    // The registered nodes and every node above them carry this mark; they are marked once per
    // release, since nothing joins a tree while it is being freed. A mark left from long ago that
    // happens to match only frees that node at once, as every node was before.
    uint16_t m_holderMark = 0;
    bool m_holdersKnown = false;
    bool m_collecting = false;
};

}  // namespace engine
