#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "engine/base/AddressSanitizer.h"
#include "engine/base/HeapTidy.h"
#include "engine/director/Director.h"
#include "engine/director/NodeReleaseQueue.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "testing/Harness.h"

namespace {

// Blocks freed between kept ones, so that none merges with a neighbour: past the allocator's
// per-size caches they wait on its unsorted list. Through volatiles, which the compiler cannot
// drop.
constexpr int kBlocks = 100;
constexpr std::size_t kBlockSize = 600;
void* volatile g_kept[kBlocks];
void* volatile g_freed[kBlocks];

class FreedBlocks : public ::testing::Test {
protected:
    void SetUp() override {
        if (ENGINE_ADDRESS_SANITIZER) GTEST_SKIP() << "the sanitizer's allocator has no unsorted list";
        // The report goes through a buffer of our own: a buffer the library made would itself be a
        // request that sorts the list.
        m_report = std::tmpfile();
        ASSERT_NE(m_report, nullptr);
        std::setvbuf(m_report, m_buffer, _IOFBF, sizeof m_buffer);
    }
    void TearDown() override {
        for (int i = 0; i < kBlocks; ++i) std::free(std::exchange(g_kept[i], nullptr));
        if (m_report) std::fclose(m_report);
    }

    static void scatterFreedBlocks() {
        for (int i = 0; i < kBlocks; ++i) {
            g_kept[i] = std::malloc(kBlockSize);
            g_freed[i] = std::malloc(kBlockSize);
        }
        for (int i = 0; i < kBlocks; ++i) std::free(std::exchange(g_freed[i], nullptr));
    }

    // The blocks waiting unsorted in the main thread's heap, as the allocator reports them.
    long unsortedBlocks() {
        std::rewind(m_report);
        if (malloc_info(0, m_report) != 0) return -1;
        std::fflush(m_report);
        std::rewind(m_report);
        char line[512];
        bool mainHeap = false;
        while (std::fgets(line, sizeof line, m_report)) {
            if (std::strstr(line, "<heap nr=")) mainHeap = std::strstr(line, "<heap nr=\"0\">") != nullptr;
            if (!mainHeap) continue;
            if (std::strstr(line, "</heap>")) break;
            if (const char* count = std::strstr(line, "<unsorted "); count && (count = std::strstr(count, "count=\"")))
                return std::strtol(count + 7, nullptr, 10);
        }
        return 0;
    }

private:
    std::FILE* m_report = nullptr;
    char m_buffer[1 << 16];
};

}  // namespace

TEST_F(FreedBlocks, SortingLeavesNoneUnsorted) {
    scatterFreedBlocks();
    ASSERT_GE(unsortedBlocks(), kBlocks / 2) << "the freed blocks wait unsorted";
    engine::HeapTidy::sortFreedBlocks();
    // The sorting's own block may come back to the list, and another thread's free may land there.
    EXPECT_LT(unsortedBlocks(), kBlocks / 10);
}

// The calm frames that free what a screen dropped sort the freed blocks too, so that the frames
// with much to do do not pay for it.
TEST_F(FreedBlocks, TheFramesThatFreeADroppedScreenSortThem) {
    engine::testkit::Harness h;
    engine::Scene* old = engine::Scene::create();
    for (int i = 0; i < 100; ++i) old->addChild(engine::Node::create());
    h.run(old);
    h.director().replaceScene(engine::Scene::create());
    h.step(2);  // the change, and the frame after it, which free nothing
    ASSERT_GT(engine::NodeReleaseQueue::instance().pendingCount(), 0u);
    scatterFreedBlocks();
    ASSERT_GE(unsortedBlocks(), kBlocks / 2);
    h.step();
    EXPECT_LT(unsortedBlocks(), kBlocks / 10);
}
