// The readers every reply reader is built on, fed what a hostile server sends: numbers past
// every range, numbers as texts and texts as numbers, texts of megabytes.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "net/ServerReply.h"
#include "testing/LogCapture.h"

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// Wraps the fragment as member "v" of the one object in a reply array, so json has to be a
// complete JSON value: a text case brings its own quotes, as in "\"12\"". The value is returned by
// copy because the reply it is read from ends with this function.
Json::Value element(const std::string& json) {
    const ServerReply reply = ServerReply::parse("[{\"v\":" + json + "}]");
    EXPECT_TRUE(reply.valid()) << json;
    return reply.objectAt(0);
}

// One JSON value and what three readers make of it. The fallback -7 lies outside [0, 1000], so a
// result of -7 can only mean that no number was read, never a saturated bound.
struct NumberCase {
    const char* name;
    const char* json;
    int asInt;       // intOf with fallback -7
    int inRange;     // intIn [0, 1000], fallback -7
    bool required;   // requireInt [0, 1000] accepts it
    // True for a number outside [0, 1000]. Falling back on something that is no number is quiet.
    bool logged;     // intIn logs a saturation
};

class HostileNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(HostileNumbers, LandInTheMembersRange) {
    const NumberCase& c = GetParam();
    engine::testkit::LogCapture log;
    const Json::Value e = element(c.json);
    EXPECT_EQ(ServerReply::intOf(e, "v", -7), c.asInt);
    // intOf has just read the same value; clearing here makes the next log check speak for intIn
    // alone, and that check comes before requireInt can add lines of its own.
    log.clear();
    EXPECT_EQ(ServerReply::intIn(e, "v", 0, 1000, -7), c.inRange);
    EXPECT_EQ(log.contains("!!!! reply value \"v\""), c.logged);
    // -5 is neither the fallback nor a value in the range, so an untouched out can be told from
    // one written by mistake.
    int out = -5;
    EXPECT_EQ(ServerReply::requireInt(e, "v", 0, 1000, out), c.required);
    EXPECT_EQ(out, c.required ? c.inRange : -5) << "a refused value leaves the member alone";
}

// Where intIn saturates, requireInt refuses: 2147483648 reads as 2147483647 through intOf and as
// 1000 through intIn, and leaves out at -5. Texts follow the same path once they parse: leading
// blanks, leading zeros and hex are taken ("0x10" is 16), but a trailing blank is not, and
// "1e-400", too small for a double, gives the fallback and not 0. Fractions are cut, 7.9 to 7. The
// names become part of the test names, so they must be unique and hold no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    Values, HostileNumbers,
    ::testing::Values(NumberCase{"Plain", "12", 12, 12, true, false},
                      NumberCase{"NumberAsText", "\"12\"", 12, 12, true, false},
                      NumberCase{"IntMax", "2147483647", kMax, 1000, false, true},
                      NumberCase{"PastIntMax", "2147483648", kMax, 1000, false, true},
                      NumberCase{"BelowIntMin", "-2147483649", kMin, 0, false, true},
                      NumberCase{"MinusOne", "-1", -1, 0, false, true},
                      NumberCase{"Huge", "1e26", kMax, 1000, false, true},
                      NumberCase{"NearlyInfinite", "1e308", kMax, 1000, false, true},
                      NumberCase{"NegativeHuge", "-1e308", kMin, 0, false, true},
                      NumberCase{"HugeAsText", "\"1e26\"", kMax, 1000, false, true},
                      NumberCase{"Fraction", "7.9", 7, 7, true, false},
                      NumberCase{"NotANumberText", "\"abc\"", -7, -7, false, false},
                      NumberCase{"EmptyText", "\"\"", -7, -7, false, false},
                      NumberCase{"PastIntMaxAsText", "\"2147483648\"", kMax, 1000, false, true},
                      NumberCase{"SpaceBeforeText", "\" 12\"", 12, 12, true, false},
                      NumberCase{"SpaceAfterText", "\"12 \"", -7, -7, false, false},
                      NumberCase{"HexText", "\"0x10\"", 16, 16, true, false},
                      NumberCase{"MinusZeroText", "\"-0\"", 0, 0, true, false},
                      NumberCase{"UnderflowText", "\"1e-400\"", -7, -7, false, false},
                      NumberCase{"LongText", "\"0000000000000000000000000000000000000000000000000000000000000000000012\"", 12,
                                 12, true, false},
                      NumberCase{"Null", "null", -7, -7, false, false},
                      NumberCase{"Array", "[]", -7, -7, false, false},
                      NumberCase{"Object", "{}", -7, -7, false, false}),
    [](const ::testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.name); });

TEST(HostileReplyReaders, AMissingRequiredMemberIsNamedInTheLog) {
    engine::testkit::LogCapture log;
    int out = 3;
    EXPECT_FALSE(ServerReply::requireInt(element("1"), "gold", 0, 10, out));
    EXPECT_EQ(out, 3);
    EXPECT_TRUE(log.contains("!!!! reply without \"gold\": refused"));
    // jsoncpp would itself convert true to 1, which lies in [0, 10], so this passes only if the
    // member's type is checked as well as its range.
    EXPECT_FALSE(ServerReply::requireInt(element("true"), "v", 0, 10, out)) << "a flag is not a count";
}

TEST(HostileReplyReaders, RealsAndWideIntegersSaturateToo) {
    const Json::Value e = element("1e308");
    EXPECT_EQ(ServerReply::realIn(e, "v", 0.0, 2e9), 2e9);
    // The bound is wider than 32 bits on purpose: narrowed to an int on the way, 5000000000 would
    // come back as 705032704.
    EXPECT_EQ(ServerReply::int64In(e, "v", 0, 5000000000LL), 5000000000LL);
    EXPECT_EQ(ServerReply::realIn(element("-3"), "v", 0.0, 10.0), 0.0);
    // 1.5 lies outside [0, 1], so it cannot be the result of an accepted read.
    double out = 1.5;
    EXPECT_FALSE(ServerReply::requireReal(element("\"x\""), "v", 0.0, 1.0, out));
    EXPECT_EQ(out, 1.5);
}

TEST(HostileReplyReaders, TextsAreKeptToTheLimitAtAWholeCharacter) {
    engine::testkit::LogCapture log;
    // 5 MB of a three-byte character: the limit of 4096 falls inside the 1366th.
    std::string huge;
    // 1747626 rounds of three bytes, 5242878 bytes in all; the log line below has to name this
    // full size.
    for (int i = 0; i < 5 * 1024 * 1024 / 3; ++i) huge += "\xEA\xB0\x80";
    const ServerReply reply = ServerReply::parse("[{\"uservalue0\":\"" + huge + "\"}]");
    const std::string kept = ServerReply::textOf(reply.objectAt(0), "uservalue0", "");
    // 4096 / 3 leaves 1365 whole characters, 4095 bytes; a cut at 4096 would end in a lone lead
    // byte, which is invalid UTF-8.
    EXPECT_EQ(kept.size(), 4095u);
    EXPECT_EQ(kept.substr(0, 3), "\xEA\xB0\x80");
    // The last three bytes kept, 4092 to 4094, are one complete character.
    EXPECT_EQ(kept.substr(4092), "\xEA\xB0\x80");
    EXPECT_TRUE(log.contains("!!!! reply text \"uservalue0\" of " + std::to_string(huge.size()) +
                             " bytes: kept to 4095"));

    log.clear();
    EXPECT_EQ(ServerReply::textOf(element("\"short\""), "v", ""), "short");
    // With one-byte characters the cut falls exactly on the limit. The second argument is the name
    // that the log line gives.
    EXPECT_EQ(ServerReply::bounded("abcdef", "w", 4), "abcd");
    EXPECT_TRUE(log.contains("!!!! reply text \"w\" of 6 bytes: kept to 4"));
}

}  // namespace
