#pragma once

namespace engine {

class Node;

// A member of a node whose destructor does more than free memory (resets shared state, ends a
// connection, answers a waiting caller): while it lives, the node is never one of those the
// release queue frees on later frames, so its destructor runs in the frame its scene is dropped.
class FreedAtOnce final {
public:
    explicit FreedAtOnce(const Node* owner);
    ~FreedAtOnce();
    FreedAtOnce(const FreedAtOnce&) = delete;
    FreedAtOnce& operator=(const FreedAtOnce&) = delete;

private:
    const Node* m_owner;
};

}  // namespace engine
