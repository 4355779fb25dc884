#pragma once

#include <cstdint>
#include <limits>

// Sums, differences and products of values a server sent (or values made from them), computed
// wide and kept in the range of the member they go into: a hostile reply may saturate a
// balance, never wrap it or overflow.
class Saturate final {
public:
    static constexpr int kIntMin = std::numeric_limits<int>::min();
    static constexpr int kIntMax = std::numeric_limits<int>::max();

    // The wide value in [low, high].
    static constexpr int into(int64_t wide, int low = kIntMin, int high = kIntMax) {
        return wide < low ? low : wide > high ? high : static_cast<int>(wide);
    }
    static int add(int64_t a, int64_t b, int low = kIntMin, int high = kIntMax) { return into(wideAdd(a, b), low, high); }
    static int subtract(int64_t a, int64_t b, int low = kIntMin, int high = kIntMax) {
        return into(wideSubtract(a, b), low, high);
    }
    static int multiply(int64_t a, int64_t b, int low = kIntMin, int high = kIntMax) {
        return into(wideMultiply(a, b), low, high);
    }
    // A real in [low, high]; not-a-number gives low.
    static double intoReal(double value, double low, double high) {
        return !(value >= low) ? low : value > high ? high : value;
    }

    // The 64-bit operations themselves, saturated at the ends of int64.
    static int64_t wideAdd(int64_t a, int64_t b) {
        int64_t out = 0;
        if (__builtin_add_overflow(a, b, &out)) return b > 0 ? kWideMax : kWideMin;
        return out;
    }
    static int64_t wideSubtract(int64_t a, int64_t b) {
        int64_t out = 0;
        if (__builtin_sub_overflow(a, b, &out)) return b < 0 ? kWideMax : kWideMin;
        return out;
    }
    static int64_t wideMultiply(int64_t a, int64_t b) {
        int64_t out = 0;
        if (__builtin_mul_overflow(a, b, &out)) return (a < 0) != (b < 0) ? kWideMin : kWideMax;
        return out;
    }

private:
    static constexpr int64_t kWideMin = std::numeric_limits<int64_t>::min();
    static constexpr int64_t kWideMax = std::numeric_limits<int64_t>::max();
};
