#pragma once

#include <cstddef>

namespace engine {

// Memory for scene-graph nodes. Screens create and free a few hundred nodes in one frame; the
// general allocator's per-size caches hold only a handful of blocks, so most of those went through
// its slow paths. Here every size (rounded up to 16 bytes, up to kLargest) keeps its own list of
// freed blocks for the next node of that size; larger nodes use the general allocator.
//
// Each thread has its own lists (nodes live on the main thread; a block freed elsewhere simply
// serves that thread next). Blocks are never handed back to the system: the memory a screen
// needed is kept for the next screen. Under the address sanitizer every block is a plain
// allocation, so leaks and use after free are still found.
class NodePool final {
public:
    static constexpr std::size_t kGranule = 16;
    static constexpr std::size_t kLargest = 2048;

    static void* allocate(std::size_t size);
    static void release(void* block, std::size_t size) noexcept;

    // Blocks of this thread waiting for reuse, of the size class holding `size` (for tests).
    static std::size_t freeBlocks(std::size_t size);
    // Whether blocks come from the lists (false under the address sanitizer).
    static bool pooling();
};

}  // namespace engine
