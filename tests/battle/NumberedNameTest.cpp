#include "battle/NumberedName.h"

#include <climits>
#include <string>

#include <gtest/gtest.h>

namespace {

struct NamedCase {
    const char* before;
    int number;
    const char* after;
    const char* expected;
};

// The names the battle asks for, and the numbers printf would have written differently from a
// careless hand-made conversion: zero, below zero and the ends of the range.
const NamedCase kCases[] = {
    {"Ingame/skillButton", 3, ".png", "Ingame/skillButton3.png"},
    {"globalstr", 1173, "", "globalstr1173"},
    {"helmet1_", 28, "_2", "helmet1_28_2"},
    {"idle", 0, "", "idle0"},
    {"", -7, "", "-7"},
    {"x", INT_MIN, "y", "x-2147483648y"},
    {"", INT_MAX, ".png", "2147483647.png"},
};

TEST(NumberedName, PutsTheNumberBetweenTheTwoParts) {
    for (const NamedCase& c : kCases) {
        EXPECT_EQ(NumberedName::of(c.before, c.number, c.after), c.expected) << c.before << " " << c.number;
    }
}

TEST(NumberedName, LeavesOutAMissingEnd) { EXPECT_EQ(NumberedName::of("MainScene/monster", 4), "MainScene/monster4"); }

}  // namespace
