#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

// Helpers shared by the ValueData units: guarded table reads and integer results that cannot
// overflow (a nonsense +level or count from a reply must not wrap into a plausible number).
namespace valuedata {

// True when the 1-based number n addresses one of the `size` rows of a table.
constexpr bool inTable(int n, std::size_t size) {
    return n >= 1 && static_cast<std::size_t>(n) <= size;
}

template <typename T, std::size_t N>
constexpr std::size_t rows(const T (&)[N]) {
    return N;
}

constexpr int saturate(int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// v / d for |v| >= d, otherwise 1: the least a +level adds.
constexpr int64_t step(int64_t v, int64_t d) {
    return (v >= d || v <= -d) ? v / d : 1;
}

}  // namespace valuedata
