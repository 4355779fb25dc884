#pragma once

namespace engine {

// The C library's allocator keeps the blocks freed past its small per-size caches on one
// unsorted list, and the next request too large for those caches (a kilobyte or more) sorts the
// whole list into its bins, whichever frame it falls on: after a screen's freeing, hundreds of
// blocks (a battle's first frame once spent 18,000 instructions of its 141,000 there). The director asks for the sorting
// on its calm frames, where it frees what screens dropped, so that the frames with much to do
// find the list short.
class HeapTidy final {
public:
    // One such request and its release: every freed block waiting unsorted goes to its bin.
    static void sortFreedBlocks();
};

}  // namespace engine
