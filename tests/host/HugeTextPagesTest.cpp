/*
 * Checks that moving the running program's code and constants to other pages changes neither their
 * bytes, their addresses nor their write protection. The read-only segments are collected once,
 * before the move; the same address ranges are then hashed and looked up in the process's mappings
 * after each move. A second test covers the case where the move declines, which it recognises from
 * LD_PRELOAD, so the fixture saves and restores that variable.
 */
#include "HugeTextPages.h"
#include "engine/base/AddressSanitizer.h"

#include <gtest/gtest.h>
#include <link.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Half-open: end is the first address past the range.
struct Range {
    std::uintptr_t begin;
    std::uintptr_t end;
};

int readOnlySegments(dl_phdr_info* info, std::size_t, void* data) {
    auto* ranges = static_cast<std::vector<Range>*>(data);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        // Writable segments are left out because their data changes while the test runs and would
        // alter the hash without any move.
        if (header.p_type == PT_LOAD && !(header.p_flags & PF_W) && header.p_memsz) {
            // p_vaddr is relative to where the program was loaded, so the load address is added to
            // get a real one.
            const std::uintptr_t begin = info->dlpi_addr + header.p_vaddr;
            ranges->push_back({begin, begin + header.p_memsz});
        }
    }
    // A nonzero result stops dl_iterate_phdr after its first object, which in glibc is the main
    // program.
    return 1;  // the program only
}

std::vector<Range> programSegments() {
    std::vector<Range> ranges;
    dl_iterate_phdr(readOnlySegments, &ranges);
    return ranges;
}

// FNV-1a over every byte of the program's code and constants. The address sanitizer's red zones
// around constants are read too, on purpose.
__attribute__((no_sanitize("address"))) std::uint64_t contentHash(const std::vector<Range>& ranges) {
    std::uint64_t hash = 1469598103934665603ull;
    for (const Range& range : ranges) {
        for (auto* byte = reinterpret_cast<const unsigned char*>(range.begin);
             byte != reinterpret_cast<const unsigned char*>(range.end); ++byte) {
            hash = (hash ^ *byte) * 1099511628211ull;
        }
    }
    return hash;
}

// The permissions of every mapping that overlaps a range, as /proc/self/maps lists them.
std::vector<std::string> permissionsOver(const Range& range) {
    std::vector<std::string> found;
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        std::istringstream fields(line);
        std::string span, permissions;
        fields >> span >> permissions;
        // The first field reads "begin-end" in hexadecimal without a prefix, hence base 16.
        const std::uintptr_t begin = std::stoull(span.substr(0, span.find('-')), nullptr, 16);
        const std::uintptr_t end = std::stoull(span.substr(span.find('-') + 1), nullptr, 16);
        // Mappings that only touch the range at an edge do not count. One segment can span several
        // mappings, so all overlapping ones are returned.
        if (begin < range.end && end > range.begin) found.push_back(permissions);
    }
    return found;
}

// A value made by code the move carries, from a constant table it carries too.
int sumOfTable() {
    static const int table[] = {3, 5, 7, 11, 13};
    int sum = 0;
    for (int value : table) sum += value;
    return sum;
}

class HugeTextPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* preload = std::getenv("LD_PRELOAD");
        // Unset and set-but-empty are kept apart, and the text is copied because a later setenv
        // can invalidate the pointer.
        hadPreload_ = preload != nullptr;
        if (preload) savedPreload_ = preload;
    }
    void TearDown() override {
        if (hadPreload_) {
            setenv("LD_PRELOAD", savedPreload_.c_str(), 1);
        } else {
            unsetenv("LD_PRELOAD");
        }
    }

private:
    bool hadPreload_ = false;
    std::string savedPreload_;
};

}  // namespace

TEST_F(HugeTextPagesTest, TheProgramHoldsTheSameBytesAndStaysUnwritableAfterTheMove) {
    const std::vector<Range> segments = programSegments();
    ASSERT_FALSE(segments.empty());
    const std::uint64_t before = contentHash(segments);

    // Twice: a second move copies the moved pages again.
    for (int round = 0; round < 2; ++round) {
        const HugeTextPages::Result result = HugeTextPages::moveProgram();
        SCOPED_TRACE(result.why);
        EXPECT_EQ(result.moved % (2u * 1024 * 1024), 0u);
        // A reason is given exactly when nothing was moved, so either outcome passes.
        EXPECT_EQ(result.moved == 0, !result.why.empty());
        EXPECT_EQ(contentHash(segments), before);
        EXPECT_EQ(sumOfTable(), 39);
        for (const Range& segment : segments) {
            for (const std::string& permissions : permissionsOver(segment)) {
                // Permissions read like "r-xp"; the second character is "w" on a writable mapping.
                EXPECT_EQ(permissions[1], '-') << permissions;
            }
        }
    }
}

TEST_F(HugeTextPagesTest, UnderABinaryTranslatorTheProgramIsLeftWhereItIs) {
    // The dynamic linker reads LD_PRELOAD at program start, so setting it now loads nothing and
    // the path need not exist.
    setenv("LD_PRELOAD", "/usr/libexec/valgrind/vgpreload_core-amd64-linux.so", 1);
    const HugeTextPages::Result result = HugeTextPages::moveProgram();
    EXPECT_EQ(result.moved, 0u);
#if !ENGINE_ADDRESS_SANITIZER
    EXPECT_EQ(result.why, "running under a binary translator");
#endif
}
