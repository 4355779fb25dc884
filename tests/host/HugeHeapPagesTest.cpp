#include "HugeHeapPages.h"
#include "engine/base/AddressSanitizer.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kMiB = 1024 * 1024;

// What the kernel does with large pages asked for by a mapping ("always", "madvise", "never").
std::string largePageMode() {
    std::ifstream file("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string line;
    std::getline(file, line);
    const std::size_t open = line.find('['), close = line.find(']');
    return open == std::string::npos || close == std::string::npos ? "never" : line.substr(open + 1, close - open - 1);
}

bool inside(const void* block, const HugeHeapPages::Result& reserve) {
    const auto at = reinterpret_cast<std::uintptr_t>(block);
    return at >= reserve.begin && at < reserve.end;
}

class HugeHeapPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (ENGINE_ADDRESS_SANITIZER) GTEST_SKIP() << "the sanitizer's allocator keeps its own heap";
    }
};

}  // namespace

TEST_F(HugeHeapPagesTest, TheReserveLiesOnLargePagesWhereTheSystemGivesThem) {
    const HugeHeapPages::Result reserve = HugeHeapPages::reserve(8 * kMiB);
    EXPECT_EQ(reserve.reserved, 8 * kMiB);
    EXPECT_EQ(reserve.end - reserve.begin, 8 * kMiB);
    // It starts on a large page, where the blocks handed out first come from.
    EXPECT_EQ(reserve.begin % (2 * kMiB), 0u);
    if (largePageMode() == "never") {
        EXPECT_EQ(reserve.onLargePages, 0u);
        EXPECT_FALSE(reserve.why.empty());
    } else {
        // All four of its pages where memory is plentiful; a system short of whole large pages
        // may give fewer.
        EXPECT_GT(reserve.onLargePages, 0u) << reserve.why;
        EXPECT_LE(reserve.onLargePages, 8 * kMiB);
        EXPECT_TRUE(reserve.why.empty()) << reserve.why;
    }
}

TEST_F(HugeHeapPagesTest, LaterBlocksComeFromTheReserveAndGoBackToIt) {
    const HugeHeapPages::Result reserve = HugeHeapPages::reserve(16 * kMiB);
    ASSERT_GT(reserve.end, reserve.begin);
    // A block the allocator would otherwise map on its own (above its first 128 KiB threshold)
    // comes from the reserve.
    void* large = std::malloc(4 * kMiB);
    EXPECT_TRUE(inside(large, reserve));
    // Freed, the large block stays with the allocator: the heap does not shrink.
    const void* breakBefore = sbrk(0);
    std::free(large);
    EXPECT_EQ(sbrk(0), breakBefore);
}

TEST_F(HugeHeapPagesTest, FreedSmallBlocksWaitInNoFastListThatALargeFreeWouldSweep) {
    HugeHeapPages::reserve(8 * kMiB);
    // Other threads' arenas, made before, may still hold some: only what this frees counts.
    const std::size_t waiting = mallinfo2().fsmblks;
    // More than the per-thread cache holds of one size, then a large block freed after them.
    std::vector<void*> small;
    for (int i = 0; i < 200; ++i) small.push_back(std::malloc(48));
    void* large = std::malloc(1 * kMiB);
    for (void* block : small) std::free(block);
    EXPECT_EQ(mallinfo2().fsmblks, waiting);
    std::free(large);
}

TEST_F(HugeHeapPagesTest, AReserveAboveTheAllocatorsLimitIsHeldUnderIt) {
    // 64 MiB would be mapped on its own and given back when freed: 30 MiB is kept instead.
    const HugeHeapPages::Result reserve = HugeHeapPages::reserve(64 * kMiB);
    EXPECT_EQ(reserve.reserved, 30 * kMiB);
    void* block = std::malloc(20 * kMiB);
    EXPECT_TRUE(inside(block, reserve));
    std::free(block);
}
