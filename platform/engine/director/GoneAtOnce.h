#pragma once

#include <functional>

namespace engine {

class Node;

// A member of a node whose destructor does things others see (clears a live pointer, gives back a
// shared record) but whose freeing is otherwise only memory: those things are put in `goes`, which
// runs once, either where the release queue lets go of the node in the frame its scene is dropped
// (where the destructor ran before), or from the owner's destructor if it goes some other way.
// The node and its tree can then be freed over the frames after, as plain nodes are.
//
// Unlike FreedAtOnce, this marks only the nodes above the owner as freed at once.
class GoneAtOnce final {
public:
    GoneAtOnce(const Node* owner, std::function<void()> goes);
    ~GoneAtOnce();
    GoneAtOnce(const GoneAtOnce&) = delete;
    GoneAtOnce& operator=(const GoneAtOnce&) = delete;

    // Runs `goes` if it has not run yet; the owner's destructor calls it first.
    void go();
    bool gone() const { return m_gone; }

private:
    const Node* m_owner;
    std::function<void()> m_goes;
    bool m_gone = false;
};

}  // namespace engine
