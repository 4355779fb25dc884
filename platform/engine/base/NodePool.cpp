#include "engine/base/NodePool.h"

#include <cstdlib>
#include <new>

#include "engine/base/AddressSanitizer.h"

namespace engine {

namespace {

constexpr std::size_t kClasses = NodePool::kLargest / NodePool::kGranule;
// Large enough that the general allocator maps each chunk on its own, so chunks never sit
// among its own blocks and change how it merges and trims them.
constexpr std::size_t kChunk = 256 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// Plain data, so that a thread's lists need no construction or guard on first use.
struct Lists {
    FreeBlock* heads[kClasses];
    std::size_t counts[kClasses];
    char* bump;
    char* bumpEnd;
};

constinit thread_local Lists t_lists{};

std::size_t classOf(std::size_t size) { return (size + NodePool::kGranule - 1) / NodePool::kGranule - 1; }

[[maybe_unused]] void* carve(std::size_t rounded) {
    Lists& lists = t_lists;
    if (static_cast<std::size_t>(lists.bumpEnd - lists.bump) < rounded) {
        // The rest of the old chunk is too small for this size; it stays unused.
        char* chunk = static_cast<char*>(std::malloc(kChunk));
        if (!chunk) throw std::bad_alloc();
        lists.bump = chunk;
        lists.bumpEnd = chunk + kChunk;
    }
    void* block = lists.bump;
    lists.bump += rounded;
    return block;
}

}  // namespace

bool NodePool::pooling() {
#if ENGINE_ADDRESS_SANITIZER
    return false;
#else
    return true;
#endif
}

void* NodePool::allocate(std::size_t size) {
#if !ENGINE_ADDRESS_SANITIZER
    if (size != 0 && size <= kLargest) {
        const std::size_t k = classOf(size);
        Lists& lists = t_lists;
        if (FreeBlock* block = lists.heads[k]) {
            lists.heads[k] = block->next;
            --lists.counts[k];
            return block;
        }
        return carve((k + 1) * kGranule);
    }
#endif
    return ::operator new(size);
}

void NodePool::release(void* block, [[maybe_unused]] std::size_t size) noexcept {
    if (!block) return;
#if !ENGINE_ADDRESS_SANITIZER
    if (size != 0 && size <= kLargest) {
        const std::size_t k = classOf(size);
        Lists& lists = t_lists;
        auto* freed = static_cast<FreeBlock*>(block);
        freed->next = lists.heads[k];
        lists.heads[k] = freed;
        ++lists.counts[k];
        return;
    }
#endif
    // Unsized: clang declares the sized global form only with -fsized-deallocation.
    ::operator delete(block);
}

std::size_t NodePool::freeBlocks(std::size_t size) {
    if (size == 0 || size > kLargest) return 0;
    return t_lists.counts[classOf(size)];
}

}  // namespace engine
