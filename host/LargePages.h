#pragma once

#include <cstddef>
#include <cstdint>

// The 2 MiB pages the host puts its code and heap on, and how much of a mapping the kernel holds
// on them.
class LargePages {
public:
    static constexpr std::uintptr_t kSize = 2u * 1024 * 1024;
    static constexpr std::uintptr_t kSmallSize = 4096;

    static constexpr std::uintptr_t roundDown(std::uintptr_t value, std::uintptr_t unit) { return value & ~(unit - 1); }
    static constexpr std::uintptr_t roundUp(std::uintptr_t value, std::uintptr_t unit) {
        return roundDown(value + unit - 1, unit);
    }

    // The bytes on large pages of the mapping that holds `address` (0 when none does).
    static std::size_t ofMappingHolding(std::uintptr_t address);
};
