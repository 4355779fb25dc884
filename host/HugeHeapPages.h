// The host's heap on 2 MiB pages. A frame that reads data it has not read for a while (a scene's
// nodes, a reply's values) pays a page walk for each 4 KiB page that data lies on, dearer under a
// hypervisor; on large pages the heap the frames use is a handful of translations that stay cached.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class HugeHeapPages {
public:
    struct Result {
        std::size_t reserved = 0;      // bytes the heap grew by at once, touched and kept
        std::size_t onLargePages = 0;  // of them, the bytes the kernel holds on large pages
        std::uintptr_t begin = 0;      // the reserve: [begin, end)
        std::uintptr_t end = 0;
        std::string why;               // why nothing is on large pages, when nothing is
    };

    // Keeps every thread's blocks in the one heap and lets the allocator give none of it back,
    // map no block below 32 MiB on its own nor hold small blocks in fast lists, so that the
    // workers' replies share the frames' pages and no frame faults a page in; then grows the
    // heap by `bytes` (at most 30 MiB, under the allocator's own limit for blocks it keeps),
    // asks for large pages for it and touches it.
    // Call it before any other thread starts.
    static Result reserve(std::size_t bytes);
};
