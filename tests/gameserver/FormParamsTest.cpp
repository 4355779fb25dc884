#include <gtest/gtest.h>

#include "FormParams.h"

using gameserver::FormParams;

namespace {

struct DecodeCase {
    const char* text;
    std::vector<FormParams::Pair> pairs;
};

class FormDecoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(FormDecoding, GivesThePairsInOrder) {
    auto params = FormParams::parse(GetParam().text);
    ASSERT_TRUE(params.has_value());
    EXPECT_EQ(params->pairs(), GetParam().pairs);
}

INSTANTIATE_TEST_SUITE_P(Bodies, FormDecoding, ::testing::Values(
    DecodeCase{"", {}},
    DecodeCase{"server_dist=1&user_index=7&uniid=0", {{"server_dist", "1"}, {"user_index", "7"}, {"uniid", "0"}}},
    DecodeCase{"changeid=Iron+Rose", {{"changeid", "Iron Rose"}}},
    DecodeCase{"changeid=%E9%89%84%ED%95%9C", {{"changeid", "\xE9\x89\x84\xED\x95\x9C"}}},
    // An escaped '&' or '=' is part of the value, not a separator.
    DecodeCase{"changeid=a%26b%3Dc&code=9", {{"changeid", "a&b=c"}, {"code", "9"}}},
    DecodeCase{"a=&b", {{"a", ""}, {"b", ""}}},
    DecodeCase{"&&x=1&", {{"x", "1"}}},
    DecodeCase{"user_index=3&user_index=3", {{"user_index", "3"}, {"user_index", "3"}}}));

TEST(FormParams, RefusesBrokenEscapes) {
    for (const char* text : {"a=%", "a=%4", "a=%G1", "a=%1G", "%zz=1"}) {
        EXPECT_FALSE(FormParams::parse(text).has_value()) << text;
    }
}

TEST(FormParams, RepeatedKeysMustAgree) {
    auto same = FormParams::parse("user_index=3&x=1&user_index=3");
    auto differ = FormParams::parse("user_index=3&user_index=4");
    ASSERT_TRUE(same && differ);
    EXPECT_TRUE(same->agrees("user_index"));
    EXPECT_TRUE(same->agrees("absent"));
    EXPECT_FALSE(differ->agrees("user_index"));
    EXPECT_EQ(differ->get("user_index"), "3");
}

TEST(FormParams, IntegersAreStrictDecimal) {
    struct Case {
        const char* text;
        std::optional<long long> value;
    };
    for (const Case& c : {Case{"0", 0}, Case{"176", 176}, Case{"-5", -5}, Case{"9223372036854775807", INT64_MAX},
             Case{"", std::nullopt}, Case{"-", std::nullopt}, Case{"+1", std::nullopt}, Case{" 1", std::nullopt},
             Case{"1.5", std::nullopt}, Case{"12abc", std::nullopt}, Case{"9223372036854775808", std::nullopt}}) {
        EXPECT_EQ(FormParams::toInteger(c.text), c.value) << '"' << c.text << '"';
    }
}

}  // namespace
