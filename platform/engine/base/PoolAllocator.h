#pragma once

#include <cstddef>

#include "engine/base/NodePool.h"

namespace engine {

// A standard allocator over the node pool, for the small buffers a node builds with itself and
// frees with itself (a label's letters and lines): they come and go with whole screens too.
template <typename T>
class PoolAllocator {
public:
    using value_type = T;
    static_assert(alignof(T) <= NodePool::kGranule, "pool blocks are aligned to the granule only");

    PoolAllocator() noexcept = default;
    template <typename U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) { return static_cast<T*>(NodePool::allocate(n * sizeof(T))); }
    void deallocate(T* block, std::size_t n) noexcept { NodePool::release(block, n * sizeof(T)); }

    template <typename U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace engine
