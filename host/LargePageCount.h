#pragma once

#include <cstddef>
#include <cstdint>

// How much of one of the process's mappings the kernel holds on large pages.
class LargePageCount {
public:
    // The bytes on large pages of the mapping that starts at `begin` (0 when none starts there).
    static std::size_t ofMappingAt(std::uintptr_t begin);
};
