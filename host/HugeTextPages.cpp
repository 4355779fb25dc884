#include "HugeTextPages.h"

#include <elf.h>
#include <link.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "LargePages.h"
#include "engine/base/AddressSanitizer.h"

#ifndef MADV_COLLAPSE
#define MADV_COLLAPSE 25
#endif

namespace {

constexpr std::uintptr_t kLargePage = LargePages::kSize;
constexpr std::uintptr_t kSmallPage = LargePages::kSmallSize;

struct Segment {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
    int protection = 0;
};

// The first object the loader lists is the program itself: its segments that nothing writes.
int findReadOnlySegments(dl_phdr_info* info, std::size_t, void* data) {
    auto* segments = static_cast<std::vector<Segment>*>(data);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type != PT_LOAD || (header.p_flags & PF_W) || header.p_memsz == 0) continue;
        Segment segment;
        segment.begin = info->dlpi_addr + header.p_vaddr;
        segment.end = segment.begin + header.p_memsz;
        segment.protection = PROT_READ | ((header.p_flags & PF_X) ? PROT_EXEC : 0);
        segments->push_back(segment);
    }
    return 1;
}

// Under a binary translator (valgrind) the code is read from the file's mapping; leave it alone.
bool underTranslator() {
    const char* preload = std::getenv("LD_PRELOAD");
    return preload && std::strstr(preload, "vgpreload");
}

// The whole large pages of a segment. Its last one counts where nothing is mapped after the
// segment up to that page's end (the program is linked so that each segment starts on a large
// page); the reservation made to check it is replaced by the move.
std::uintptr_t movableEnd(const Segment& segment, std::uintptr_t begin) {
    const std::uintptr_t pagesEnd = LargePages::roundUp(segment.end, kSmallPage);
    const std::uintptr_t lastPageEnd = LargePages::roundUp(segment.end, kLargePage);
    if (lastPageEnd > pagesEnd) {
        void* hole = mmap(reinterpret_cast<void*>(pagesEnd), lastPageEnd - pagesEnd, PROT_NONE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
        if (hole == reinterpret_cast<void*>(pagesEnd)) return lastPageEnd;
        if (hole != MAP_FAILED) munmap(hole, lastPageEnd - pagesEnd);  // a kernel that placed it elsewhere
    }
    return std::max(begin, LargePages::roundDown(segment.end, kLargePage));
}

// Copies [begin, end) of the segment onto an aligned anonymous block and moves the block over it.
// False when the system refused; the segment is then as it was.
bool moveSegment(const Segment& segment, std::uintptr_t begin, std::uintptr_t end) {
    const std::size_t length = end - begin;
    void* block = mmap(nullptr, length + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) return false;
    // Trimmed to an aligned part, so that each large page moves whole.
    const auto blockStart = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t copy = LargePages::roundUp(blockStart, kLargePage);
    if (copy > blockStart) munmap(block, copy - blockStart);
    const std::uintptr_t blockEnd = blockStart + length + kLargePage;
    if (blockEnd > copy + length) munmap(reinterpret_cast<void*>(copy + length), blockEnd - (copy + length));

    auto* copyAt = reinterpret_cast<void*>(copy);
    madvise(copyAt, length, MADV_HUGEPAGE);
    std::memcpy(copyAt, reinterpret_cast<const void*>(begin), std::min(end, segment.end) - begin);
    madvise(copyAt, length, MADV_COLLAPSE);  // where the faults gave small pages; older kernels refuse it
    if (mprotect(copyAt, length, segment.protection) != 0 ||
        mremap(copyAt, length, length, MREMAP_MAYMOVE | MREMAP_FIXED, reinterpret_cast<void*>(begin)) == MAP_FAILED) {
        munmap(copyAt, length);
        return false;
    }
    return true;
}

}  // namespace

HugeTextPages::Result HugeTextPages::moveProgram() {
    Result result;
#if ENGINE_ADDRESS_SANITIZER
    // The sanitizer's copy would read the red zones it keeps around constants; its build is not
    // the one frames are timed with.
    result.why = "built with the address sanitizer";
    return result;
#endif
    if (underTranslator()) {
        result.why = "running under a binary translator";
        return result;
    }
    std::vector<Segment> segments;
    dl_iterate_phdr(findReadOnlySegments, &segments);
    bool refused = false;
    for (const Segment& segment : segments) {
        const std::uintptr_t begin = LargePages::roundUp(segment.begin, kLargePage);
        const std::uintptr_t end = movableEnd(segment, begin);
        if (end <= begin) continue;
        if (!moveSegment(segment, begin, end)) {
            refused = true;
            continue;
        }
        result.moved += LargePages::ofMappingHolding(begin);
    }
    if (result.moved == 0) {
        result.why = refused ? "the system refused to move it"
                     : segments.empty() ? "no read-only segment was found"
                                        : "the system gave no large pages";
    }
    return result;
}
