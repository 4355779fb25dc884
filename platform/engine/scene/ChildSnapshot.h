#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/scene/Node.h"

// The life-cycle walks' way over a node's children (Node and NodeReleaseQueue).
namespace engine::childwalk {

// Runs fn over a snapshot of the children, so that a callback that changes the tree does not
// disturb the walk; every child stays alive until the walk is done.
template <typename Fn>
[[gnu::always_inline]] inline void forEachInSnapshot(Node* const* snapshot, std::size_t count, Fn& fn) {
    struct Held {
        Node* const* nodes;
        std::size_t count;
        ~Held() {
            for (std::size_t i = 0; i < count; ++i) nodes[i]->release();
        }
    };
    for (std::size_t i = 0; i < count; ++i) snapshot[i]->retain();
    Held held{snapshot, count};
    for (std::size_t i = 0; i < count; ++i) fn(snapshot[i]);
}

// Most nodes have a few children: their snapshot stays on the stack, and the walks that enter
// and leave whole screens make no list of their own for them.
template <typename Fn>
void forEachChild(const std::vector<Node*>& children, Fn fn) {
    const std::size_t count = children.size();
    if (count == 0) return;
    constexpr std::size_t kOnStack = 16;
    if (count > kOnStack) {
        const std::vector<Node*> onHeap(children);
        forEachInSnapshot(onHeap.data(), count, fn);
        return;
    }
    Node* onStack[kOnStack];
    std::copy(children.begin(), children.end(), onStack);
    forEachInSnapshot(onStack, count, fn);
}
}  // namespace engine::childwalk
