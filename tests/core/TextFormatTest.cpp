#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TextFormat.h"
#include "testing/LogCapture.h"

namespace {

struct FormatCase {
    const char* format;
    std::vector<TextFormat::Value> values;
    const char* expected;
    bool logged;
};

std::string fill(const FormatCase& c) {
    switch (c.values.size()) {
        case 0: return TextFormat::fill(c.format, {});
        case 1: return TextFormat::fill(c.format, {c.values[0]});
        case 2: return TextFormat::fill(c.format, {c.values[0], c.values[1]});
        default: return TextFormat::fill(c.format, {c.values[0], c.values[1], c.values[2]});
    }
}

TEST(TextFormat, FillsOnlyTheKnownPlaceholdersInOrder) {
    using V = TextFormat::Value;
    const FormatCase cases[] = {
        {"Level %d needed", {V(25)}, "Level 25 needed", false},
        {"Chapter %d-%d", {V(3), V(7)}, "Chapter 3-7", false},
        {"%s left", {V(std::string("01day 02hour"))}, "01day 02hour left", false},
        {"100%% sure, %i", {V(-4)}, "100% sure, -4", false},
        {"[%05d] [%-4s] [%.2s]", {V(42), V(std::string("ab")), V(std::string("xyz"))}, "[00042] [ab  ] [xy]", false},
        {"%u tickets", {V(70)}, "70 tickets", false},
        {"%d|%i|%d", {V(-2147483647 - 1), V(2147483647), V(0)}, "-2147483648|2147483647|0", false},
        // printf ends a text at its first NUL.
        {"[%s]", {V(std::string("ab\0cd", 5))}, "[ab]", false},
        {"[%s]", {V(std::string())}, "[]", false},
        // Translations that disagree with their values never reach printf.
        {"%s", {V(12)}, "12", true},
        {"%d", {V(std::string("Kim"))}, "Kim", true},
        {"%d and %d", {V(1)}, "1 and %d", true},
        {"no placeholder", {V(5)}, "no placeholder", true},
        {"%n%x%p", {V(1), V(2), V(3)}, "%n%x%p", true},
        {"%999999999d", {V(1)}, "%999999999d", true},
        {"ends with %", {}, "ends with %", true},
        {"%s", {V(std::string("%d %s %n"))}, "%d %s %n", false},
        // Floating-point placeholders take doubles; an integer is printed as its number.
        {"+%.1f%%", {V(12.25)}, "+12.2%", false},
        {"%.0f sec", {V(35.0)}, "35 sec", false},
        {"[%6.2f]", {V(-3.5)}, "[ -3.50]", false},
        {"%g times", {V(2.5)}, "2.5 times", false},
        {"%.1f%%", {V(7)}, "7.0%", true},
        {"%.1f", {V(std::string("1,060"))}, "1,060", true},
        {"%d", {V(1.5)}, "1.500000", true},
        {"%s damage", {V(20.0)}, "20.000000 damage", true},
    };
    for (const FormatCase& c : cases) {
        engine::testkit::LogCapture log;
        EXPECT_EQ(fill(c), c.expected) << c.format;
        EXPECT_EQ(log.contains("placeholders"), c.logged) << c.format;
    }
}

TEST(TextFormat, LongTextsAreFilledWhole) {
    const std::string name(5000, 'n');
    const std::string got = TextFormat::fill("<%s>", {name});
    EXPECT_EQ(got.size(), 5002u);
    EXPECT_EQ(got.substr(0, 2), "<n");
    // Fields around 64 characters, each whole and ending where it should.
    for (const std::size_t length : {62u, 63u, 64u, 65u, 200u}) {
        const std::string text(length, 'x');
        EXPECT_EQ(TextFormat::fill("%s!", {text}), text + "!") << length;
    }
    EXPECT_EQ(TextFormat::fill("%70d", {7}), std::string(69, ' ') + "7");
    EXPECT_EQ(TextFormat::fill("%.70f", {0.5}), "0.5" + std::string(69, '0'));
}

}  // namespace
