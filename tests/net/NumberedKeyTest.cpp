// The keys of numbered reply families, as the server names them.
#include "net/NumberedKey.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// Checks the text of keys made from a stem, a number and a padding flag. Table rows run as
// parameterised cases, and a separate test covers a stem too long to be kept whole.
struct KeyCase {
    const char* stem;
    int number;
    bool zeroBelowTen;
    const char* key;
};

class NumberedKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(NumberedKeys, SpellTheStemAndTheNumber) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(std::string(NumberedKey(c.stem, c.number, c.zeroBelowTen).view()), c.key);
}

// The flag puts one 0 before a number below ten; it does not fill up to two places. So 7 gives
// value07 and 10 stays value10, while -1, also below ten, gives v0-1.
INSTANTIATE_TEST_SUITE_P(
    Keys, NumberedKeys,
    ::testing::Values(KeyCase{"value", 0, true, "value00"}, KeyCase{"value", 7, true, "value07"},
                      KeyCase{"value", 9, true, "value09"}, KeyCase{"value", 10, true, "value10"},
                      KeyCase{"value2_", 12, true, "value2_12"}, KeyCase{"gearindex", 0, false, "gearindex0"},
                      KeyCase{"gearindex", 7, false, "gearindex7"}, KeyCase{"gearindex", 99, false, "gearindex99"},
                      KeyCase{"gearindex", 100, false, "gearindex100"},
                      KeyCase{"gearindex", 199, false, "gearindex199"},
                      KeyCase{"gearindex", 999, false, "gearindex999"},
                      KeyCase{"gearindex", 1000, false, "gearindex1000"},
                      KeyCase{"uservalue", 73, false, "uservalue73"}, KeyCase{"", 5, false, "5"},
                      KeyCase{"v", -1, false, "v-1"}, KeyCase{"v", -1, true, "v0-1"},
                      KeyCase{"v", INT_MAX, false, "v2147483647"}, KeyCase{"v", INT_MIN, false, "v-2147483648"}));

TEST(NumberedKeys, AStemTooLongIsCutSoThatAnyNumberStillFits) {
    const std::string stem(60, 's');
    const NumberedKey key(stem, INT_MIN, true);
    // Of the 60 stem characters 35 stay: the padding zero and the 11 characters of -2147483648
    // follow them, 47 in all. The cut falls on the stem, so the number stays whole.
    EXPECT_EQ(std::string(key.view()), std::string(35, 's') + "0-2147483648");
}

}  // namespace
