// The fuzzer's scripts: a sequence printed and read back is the same sequence, and a line that
// does not read is refused with its number.
#include <gtest/gtest.h>

#include "FuzzScript.h"

using requestfuzz::Frame;
using requestfuzz::FuzzScript;
using requestfuzz::FuzzStep;

namespace {

bool same(const FuzzStep& a, const FuzzStep& b) {
    return a.actor == b.actor && a.advance == b.advance && a.method == b.method && a.page == b.page &&
           a.params == b.params && a.frame == b.frame && a.resendOf == b.resendOf && a.note == b.note;
}

TEST(FuzzScript, ASequencePrintedReadsBackTheSame) {
    std::vector<FuzzStep> steps(5);
    steps[0] = {0, 0, "POST", "/gacha2.php", {{"code", "4"}}, Frame::Own, -1, ""};
    steps[1] = {3, 86399, "POST", "/uservalue.php", {{"code", "10"}, {"changeid", "\xEC\x9A\xB4 a&b=c+%"}}, Frame::StaleStamp, -1,
                "\"changeid\" stretched"};
    steps[2] = {1, 1860, "GET", "/quest2.php", {}, Frame::OtherAccount, -1, "framed for another account"};
    steps[3] = {2, 0, "POST", "/gacha2.php", {{"code", "4"}, {"code", ""}}, Frame::OtherServer, 0, "step 0 sent again # with its key"};
    steps[4] = {0, 5, "POST", "/cristalallsegong.php", {{"segong", "12_13_13"}, {"price", "-9223372036854775808"}},
                Frame::NoAccount, 3, ""};
    std::string error;
    const auto back = FuzzScript::parse("# world seed: 7\n\n" + FuzzScript::print(steps), error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->size(), steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_TRUE(same((*back)[i], steps[i])) << i << ": " << FuzzScript::printStep((*back)[i]);
    }
}

TEST(FuzzScript, ALineThatDoesNotReadIsRefusedWithItsNumber) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"0 +0 POST /a.php", "line 1: five fields"},
        {"x +0 POST /a.php -", "line 1: no actor number: x"},
        {"0 0 POST /a.php -", "line 1: no +seconds: 0"},
        {"0 +0 PUT /a.php -", "line 1: no method: PUT"},
        {"0 +0 POST a.php -", "line 1: no page: a.php"},
        {"# a comment\n0 +0 POST /a.php code", "line 2: a form pair without"},
        {"0 +0 POST /a.php code=%G1", "line 1: a form pair that does not decode"},
        {"0 +0 POST /a.php code=%4", "line 1: a form pair that does not decode"},
        {"0 +0 POST /a.php - again=0", "line 1: again= names no earlier step"},
        {"0 +0 POST /a.php -\n0 +0 POST /a.php - again=1", "line 2: again= names no earlier step"},
        {"0 +0 POST /a.php - frame=sideways", "line 1: unknown field: frame=sideways"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(FuzzScript::parse(c.text, error)) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " -> " << error;
    }
}

}  // namespace
