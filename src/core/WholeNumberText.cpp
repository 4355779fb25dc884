/*
 * Turns a double into whole-number text in a small stack buffer, with a larger one for values that
 * do not fit.
 */
#include "core/WholeNumberText.h"

#include <charconv>
#include <cstdio>
#include <system_error>

std::string WholeNumberText::of(double value) {
    char text[64];
    const std::to_chars_result written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 0);
    // to_chars writes no terminating zero, so the end pointer sets the length.
    if (written.ec == std::errc()) return std::string(text, written.ptr);
    // Longer than any balance: the largest double has 309 digits.
    char wide[400];
    std::snprintf(wide, sizeof wide, "%.0f", value);
    return wide;
}
