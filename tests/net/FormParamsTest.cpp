// Request parameter text: the pairs in the order added, numbers in decimal, keys and texts
// form-encoded byte by byte.
#include "net/FormParams.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>

namespace {

// Builds request texts through chained add calls and compares them with the exact text expected.
// Each ParamsCase holds a function that makes a fresh FormParams, so building happens inside the
// running test and no case shares state with another. The single parameterised test checks text()
// and empty() together, and the plain test after it holds the static encode to the same rules for
// one value.
struct ParamsCase {
    const char* name;
    std::function<FormParams()> build;
    std::string text;
};

class FormParamsText : public ::testing::TestWithParam<ParamsCase> {};

TEST_P(FormParamsText, IsThePairsJoinedAndEncoded) {
    const ParamsCase& c = GetParam();
    const FormParams params = c.build();
    EXPECT_EQ(params.text(), c.text);
    // empty() must agree with the text, so a pair with an empty key does not count as empty: it
    // still gives =v.
    EXPECT_EQ(params.empty(), c.text.empty());
}

// A space becomes + and a real + becomes %2B, so the two stay distinct; é is two bytes in UTF-8
// and gives %C3%A9. -9007199254740993 lies just past the range in which a double holds each
// integer, so a detour through floating point would change it. The text with a NUL is built with
// its length, 4, because a plain literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormParamsText,
    ::testing::Values(
        ParamsCase{"Nothing", [] { return FormParams(); }, ""},
        ParamsCase{"OneNumber", [] { return FormParams().add("code", 3); }, "code=3"},
        // A stage result's four pairs, in the order the request adds them.
        ParamsCase{"StageResult",
                   [] { return FormParams().add("boxvalue", 3).add("nowstage1", 1).add("nowstage2", 4).add("sotangonoff", 0); },
                   "boxvalue=3&nowstage1=1&nowstage2=4&sotangonoff=0"},
        ParamsCase{"NegativeAndSmallestInt", [] { return FormParams().add("a", -2).add("b", INT_MIN); },
                   "a=-2&b=-2147483648"},
        ParamsCase{"LargestInt", [] { return FormParams().add("n", INT_MAX); }, "n=2147483647"},
        ParamsCase{"WideNumbers",
                   [] { return FormParams().add("r", int64_t{-9007199254740993}).add("u", uint32_t{4294967295u}); },
                   "r=-9007199254740993&u=4294967295"},
        ParamsCase{"ReservedAndNonAscii", [] { return FormParams().add("changeid", "A&B=c d/é"); },
                   "changeid=A%26B%3Dc+d%2F%C3%A9"},
        ParamsCase{"MarksThatStayAndOneThatDoesNot", [] { return FormParams().add("t", "*-._~"); }, "t=*-._%7E"},
        ParamsCase{"EscapesAtBothEnds", [] { return FormParams().add("t", "%ab+"); }, "t=%25ab%2B"},
        ParamsCase{"OnlyEscapes", [] { return FormParams().add("t", "&&  "); }, "t=%26%26++"},
        ParamsCase{"EmptyTextThenANumber", [] { return FormParams().add("t", "").add("u", 1); }, "t=&u=1"},
        ParamsCase{"NulAndHighBytes", [] { return FormParams().add("t", std::string("a\0b\xff", 4)); },
                   "t=a%00b%FF"},
        ParamsCase{"KeyIsEncodedToo", [] { return FormParams().add("a b&c", "x").add("k=", 2); }, "a+b%26c=x&k%3D=2"},
        ParamsCase{"EmptyKey", [] { return FormParams().add("", "v"); }, "=v"},
        ParamsCase{"TextOverloadsAgree",
                   [] {
                       // This string is gone once the builder returns, while the text is read
                       // later, so the pair must not refer back to it.
                       const std::string owned = "o k";
                       return FormParams().add("c", "c k").add("s", owned).add("v", std::string_view("v k"));
                   },
                   "c=c+k&s=o+k&v=v+k"},
        // Longer than a string's own room, so the text grows while pairs are added.
        ParamsCase{"GrowsPastTheSmallBuffer",
                   [] {
                       return FormParams()
                           .add("googleloginuid", "abcdefghijklmnopqrstuvwxyz0123456789")
                           .add("code", 12)
                           .add("name", "a b c d e f g h");
                   },
                   "googleloginuid=abcdefghijklmnopqrstuvwxyz0123456789&code=12&name=a+b+c+d+e+f+g+h"}),
    [](const ::testing::TestParamInfo<ParamsCase>& info) { return std::string(info.param.name); });

TEST(FormParamsEncode, EncodesOneValueAsAPairsValue) {
    EXPECT_EQ(FormParams::encode(""), "");
    EXPECT_EQ(FormParams::encode("plain_Value-1.*"), "plain_Value-1.*");
    EXPECT_EQ(FormParams::encode("a b&c=d/é"), "a+b%26c%3Dd%2F%C3%A9");
    // The length 3 keeps the leading NUL in the value; without it the string would be empty.
    EXPECT_EQ(FormParams::encode(std::string("\0\x1f\x7f", 3)), "%00%1F%7F");
}

}  // namespace
