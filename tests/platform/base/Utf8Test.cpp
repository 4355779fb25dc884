/*
 * Checks UTF-8 decoding, encoding and cutting against fixed byte strings. Broken input never makes
 * decoding fail: it yields replacement characters, and length has to count them just as decode
 * does.
 */
#include <gtest/gtest.h>

#include "engine/base/Utf8.h"

using engine::Utf8;

namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u32string codePoints;
};

class Utf8Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decode, ReadsCodePointsAndReplacesBrokenBytes) {
    const DecodeCase& c = GetParam();
    EXPECT_EQ(Utf8::decode(c.bytes), c.codePoints);
    EXPECT_EQ(Utf8::length(c.bytes), c.codePoints.size());
}

constexpr char32_t R = Utf8::REPLACEMENT;

// Each byte that can't be part of a valid sequence becomes one replacement, so a cut-off
// three-byte character with two bytes left gives two. A valid byte after a broken lead is kept.
// The split literals stop a hex escape from swallowing the letter behind it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Decode,
    ::testing::Values(DecodeCase{"ascii", "ab", U"ab"}, DecodeCase{"twoBytes", "\xC3\xA9", U"\u00E9"},
                      DecodeCase{"threeBytes", "\xED\x95\x9C", U"\uD55C"},
                      DecodeCase{"fourBytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
                      DecodeCase{"badLead", "a\xFF" "b", {U'a', R, U'b'}},
                      DecodeCase{"loneContinuation", "\x80", {R}},
                      DecodeCase{"truncatedAtTheEnd", "x\xE4\xB8", {U'x', R, R}},
                      DecodeCase{"badContinuation", "\xE4" "a", {R, U'a'}},
                      DecodeCase{"overlong", "\xC0\xAF", {R, R}},
                      DecodeCase{"overlongThreeBytes", "\xE0\x80\xAF", {R, R, R}},
                      DecodeCase{"surrogate", "\xED\xA0\x80", {R, R, R}},
                      DecodeCase{"beyondUnicode", "\xF4\x90\x80\x80", {R, R, R, R}}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

TEST(Utf8, EncodesWhatItDecodes) {
    const std::string text = "A\xC3\xA9\xED\x95\x9C\xF0\x9F\x98\x80";
    EXPECT_EQ(Utf8::encode(Utf8::decode(text)), text);
    EXPECT_EQ(Utf8::encode(std::u32string(1, char32_t{0xD800})), "\xEF\xBF\xBD") << "no surrogates written";
}

TEST(Utf8, PrefixCutsOnCodePoints) {
    const std::string text = "\xED\x95\x9C\xEA\xB8\x80!";
    // The count is in code points, not bytes: the text has three in seven bytes, so 1 keeps the
    // first three bytes. A count past the end returns the whole text.
    EXPECT_EQ(Utf8::prefix(text, 1), "\xED\x95\x9C");
    EXPECT_EQ(Utf8::prefix(text, 2), "\xED\x95\x9C\xEA\xB8\x80");
    EXPECT_EQ(Utf8::prefix(text, 10), text);
    EXPECT_EQ(Utf8::prefix(text, 0), "");
}

}  // namespace
