#include "HugeHeapPages.h"

#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "LargePages.h"
#include "engine/base/AddressSanitizer.h"

#ifndef MADV_COLLAPSE
#define MADV_COLLAPSE 25
#endif

namespace {

constexpr std::uintptr_t kLargePage = LargePages::kSize;
// Blocks from this size on are always mapped on their own (glibc's largest mapping threshold).
constexpr std::size_t kMostKept = 32u * 1024 * 1024;

// Whether every page of [begin, end) is mapped (the residency query fails on a hole).
bool mapped(std::uintptr_t begin, std::uintptr_t end) {
    static unsigned char resident[kLargePage / LargePages::kSmallSize];
    return mincore(reinterpret_cast<void*>(begin), end - begin, resident) == 0;
}

}  // namespace

HugeHeapPages::Result HugeHeapPages::reserve(std::size_t bytes) {
    Result result;
#if ENGINE_ADDRESS_SANITIZER
    // The sanitizer's allocator keeps its own heap; its build is not the one frames are timed with.
    result.why = "built with the address sanitizer";
    return result;
#endif
    // The reserve itself must stay under the mapping threshold to come from the heap.
    bytes = std::min(bytes, kMostKept - kLargePage);
    // With large blocks kept in the heap, freeing one would sweep every small block waiting in the
    // allocator's fast lists first (20,000 instructions on a frame that drops the user load's
    // reply); without those lists small blocks go back through the per-thread cache as before.
    if (mallopt(M_ARENA_MAX, 1) != 1 || mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMostKept)) != 1 ||
        mallopt(M_TRIM_THRESHOLD, INT_MAX) != 1 || mallopt(M_MXFAST, 0) != 1) {
        result.why = "the allocator refused to keep its memory";
        return result;
    }
    // The reserve starts on a large page, as the blocks handed out first (those the game keeps
    // longest) come from its start: a block from the heap's end up to that page is held for good
    // (shrunk in place, so the rest goes back to the end; it is never touched, so it costs no
    // memory).
    void* below = std::malloc(bytes + kLargePage);
    if (!below) {
        result.why = "no memory for the reserve";
        return result;
    }
    const std::size_t gap = LargePages::roundUp(reinterpret_cast<std::uintptr_t>(below), kLargePage) -
                            reinterpret_cast<std::uintptr_t>(below);
    if (gap >= 64) {
        below = std::realloc(below, gap - 16);  // its next block's header takes the last 16 bytes
    } else {
        std::free(below);
    }
    auto* block = static_cast<char*>(std::malloc(bytes));
    if (!block) {
        result.why = "no memory for the reserve";
        return result;
    }
    const auto blockStart = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t blockEnd = blockStart + bytes;
    // From the large page the reserve starts in (where it could not be made to start on one, and
    // the heap holds that page whole, with the last blocks made before it); else from the first
    // whole page.
    std::uintptr_t largeStart = LargePages::roundDown(blockStart, kLargePage);
    if (largeStart < blockStart && !mapped(largeStart, blockStart)) {
        largeStart = LargePages::roundUp(blockStart, kLargePage);
    }
    const std::uintptr_t largeEnd = LargePages::roundDown(blockEnd, kLargePage);
    const bool asked = largeEnd > largeStart &&
                       madvise(reinterpret_cast<void*>(largeStart), largeEnd - largeStart, MADV_HUGEPAGE) == 0;
    std::memset(block, 0, bytes);
    // The writes fault the pages in although the block is freed at once.
    asm volatile("" : : "r"(block) : "memory");
    // A page faulted in small before (the one the reserve starts in, where it could not start on
    // one) is collapsed; older kernels refuse to.
    if (asked) madvise(reinterpret_cast<void*>(largeStart), largeEnd - largeStart, MADV_COLLAPSE);
    std::free(block);
    result.reserved = bytes;
    result.begin = blockStart;
    result.end = blockEnd;
    // The mapping may reach past the reserve, where an earlier one asked the same of its neighbour.
    if (asked) result.onLargePages = std::min(LargePages::ofMappingHolding(largeStart), largeEnd - largeStart);
    if (result.onLargePages == 0) {
        result.why = asked ? "the system gave no large pages" : "the system refused large pages";
    }
    return result;
}
