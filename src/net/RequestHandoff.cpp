/*
 * Pure conversions with no shared state: one maps a hand-off value to a ticket kind through a
 * fixed table, the other narrows a floating score to 64 bits without an undefined cast.
 */
#include "net/RequestHandoff.h"

#include <cmath>
#include <limits>

int RequestHandoff::ticketKindOf(int sendValue1) {
    switch (sendValue1) {
        case 1: return 8;
        case 2: return 9;
        case 3: return 5;
        case 4: return 4;
        case 5: return 6;
        case 101: return 1;
        case 102: return 2;
        case 103: return 3;
        case 104: return 7;
        case 105: return 10;
        case 106: return 11;
        default: return 0;
    }
}

int64_t RequestHandoff::recordOf(double score) {
    // Must come first: NaN compares false with both limits below and would reach the cast, which
    // is undefined for it.
    if (std::isnan(score)) return 0;
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    constexpr double kLimit = 9223372036854775808.0;
    if (score >= kLimit) return std::numeric_limits<int64_t>::max();
    // Exactly -2^63 also fits, and equals the minimum returned here.
    if (score <= -kLimit) return std::numeric_limits<int64_t>::min();
    // Only values strictly between the limits get here, so the cast is defined; -2.7 gives -2.
    return static_cast<int64_t>(score);
}
