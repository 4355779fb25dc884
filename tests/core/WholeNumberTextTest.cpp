#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/WholeNumberText.h"

namespace {

struct WholeCase {
    const char* name;
    double value;
    const char* expected;
};

// Rounding, signs, the lengths around the short path's room, and the values that are no number.
TEST(WholeNumberText, WritesWhatPrintfWritesForAWholeNumber) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const WholeCase cases[] = {
        {"zero", 0.0, "0"},
        {"negative zero", -0.0, "-0"},
        {"a half goes to the even zero", 0.5, "0"},
        {"one and a half goes up to two", 1.5, "2"},
        {"two and a half stays at two", 2.5, "2"},
        {"999.5 goes to the even 1000", 999.5, "1000"},
        {"just under a half", 0.49999999999999994, "0"},
        {"negative rounds away", -3.7, "-4"},
        {"a balance", 1234567.0, "1234567"},
        {"past a billion", 1000000001.0, "1000000001"},
        {"1e20 in full, no exponent", 1e20, "100000000000000000000"},
        {"2^200, 61 digits", std::ldexp(1.0, 200), "1606938044258990275541962092341162602522202993782792835301376"},
        {"2^256, 78 digits",
         std::ldexp(1.0, 256),
         "115792089237316195423570985008687907853269984665640564039457584007913129639936"},
        {"infinity", inf, "inf"},
        {"negative infinity", -inf, "-inf"},
        {"not a number", nan, "nan"},
        {"negative not a number", std::copysign(nan, -1.0), "-nan"},
    };
    for (const WholeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WholeNumberText::of(c.value), c.expected);
    }
}

}  // namespace
