#include "engine/base/HeapTidy.h"

#include <cstdlib>

namespace engine {

namespace {

// Above the per-size caches' largest block (1,032 bytes), so the request reaches the bins.
constexpr std::size_t kSortingRequest = 2048;

// Through a volatile, so that the compiler cannot drop a request whose block nothing uses.
void* volatile g_block = nullptr;

}  // namespace

void HeapTidy::sortFreedBlocks() {
    g_block = std::malloc(kSortingRequest);
    std::free(g_block);
    g_block = nullptr;
}

}  // namespace engine
