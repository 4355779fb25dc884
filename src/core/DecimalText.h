#pragma once

#include <cstdint>
#include <string_view>

// Whole numbers sent by the server as decimal text (totals beyond 32 bits).
class DecimalText final {
public:
    // Leading blanks and one sign are allowed; reading stops at the first character that is not
    // a digit; no digits read as 0. Values beyond the 64-bit range stop at its ends.
    static int64_t parse64(std::string_view text);
};
