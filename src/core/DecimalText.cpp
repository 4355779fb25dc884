/*
 * Reads the text in one pass, gathering the digits as a negative number and flipping the sign at
 * the end.
 */
#include "core/DecimalText.h"

#include <limits>

int64_t DecimalText::parse64(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulate as a negative number so that the minimum is reachable.
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        // Tested before multiplying, so value * 10 - digit cannot fall below kMin.
        if (value < (kMin + digit) / 10) {
            return negative ? kMin : std::numeric_limits<int64_t>::max();
        }
        value = value * 10 - digit;
    }
    if (negative) {
        return value;
    }
    // kMin has no positive counterpart, so 9223372036854775808 without a minus gives the maximum.
    return value == kMin ? std::numeric_limits<int64_t>::max() : -value;
}
