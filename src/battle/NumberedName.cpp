/*
 * Writes the digits into a stack buffer, then reserves the whole length once and appends the three
 * pieces, so the name needs one allocation at most.
 */
#include "battle/NumberedName.h"

#include <charconv>

std::string NumberedName::of(std::string_view before, int number, std::string_view after) {
    // The longest int takes eleven characters, so to_chars always has room; it adds no terminator,
    // hence the length from its end pointer.
    char digits[12];  // "-2147483648"
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    const std::string_view written(digits, static_cast<std::size_t>(end - digits));
    std::string name;
    name.reserve(before.size() + written.size() + after.size());
    name.append(before).append(written).append(after);
    return name;
}
