/*
 * Formats an int with one of three patterns, picked by its size.
 */
#include "core/NumberComma.h"

#include <cstdio>

std::string NumberComma::text(int value) {
    char buffer[32];
    if (value <= 999) {
        std::snprintf(buffer, sizeof buffer, "%i", value);
    } else if (value <= 999999) {
        std::snprintf(buffer, sizeof buffer, "%i,%03i", value / 1000, value % 1000);
    } else {
        // Zero-padding keeps the inner groups three digits wide: 1000005 splits into 1, 0 and 5
        // and reads "1,000,005".
        std::snprintf(buffer, sizeof buffer, "%i,%03i,%03i", value / 1000000, (value / 1000) % 1000, value % 1000);
    }
    return buffer;
}
