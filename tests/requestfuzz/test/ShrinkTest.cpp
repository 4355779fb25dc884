// The shrinker: a breach that needs two steps and the clock a day on is cut down to those two
// steps, the day kept on the second, and a re-send whose first sending went is sent on its own.
#include <gtest/gtest.h>

#include "FuzzScript.h"
#include "RequestFuzzer.h"

using requestfuzz::FuzzScript;
using requestfuzz::FuzzStep;
using requestfuzz::RequestFuzzer;

namespace {

FuzzStep step(const char* page, std::int64_t advance = 0, int resendOf = -1) {
    FuzzStep s;
    s.page = page;
    s.advance = advance;
    s.resendOf = resendOf;
    return s;
}

// "/spend" then, a day or more later, "/result": the breach the predicate stands for.
bool breaches(const std::vector<FuzzStep>& steps) {
    std::int64_t clock = 0;
    std::int64_t spentAt = -1;
    for (const FuzzStep& s : steps) {
        clock += s.advance;
        if (s.page == "/spend" && spentAt < 0) spentAt = clock;
        if (s.page == "/result" && spentAt >= 0 && clock - spentAt >= 86400) return true;
    }
    return false;
}

TEST(Shrink, ABreachIsCutToTheStepsItNeeds) {
    std::vector<FuzzStep> steps = {step("/a"), step("/b", 30), step("/spend"), step("/c", 40000), step("/d", 0, 2),
                                   step("/e", 50000), step("/f"), step("/result"), step("/g")};
    ASSERT_TRUE(breaches(steps));
    const std::vector<FuzzStep> shrunk = RequestFuzzer::shrinkWith(steps, &breaches);
    ASSERT_EQ(shrunk.size(), 2u) << FuzzScript::print(shrunk);
    EXPECT_EQ(shrunk[0].page, "/spend");
    EXPECT_EQ(shrunk[0].advance, 0);
    EXPECT_EQ(shrunk[1].page, "/result");
    EXPECT_EQ(shrunk[1].advance, 90000) << "the dropped steps' seconds pass before the result";
}

TEST(Shrink, AReSendWhoseFirstSendingIsDroppedIsSentOnItsOwn) {
    std::vector<FuzzStep> steps = {step("/first"), step("/x"), step("/spend", 0, 0), step("/result", 86400, 2)};
    const std::vector<FuzzStep> shrunk = RequestFuzzer::shrinkWith(steps, [](const std::vector<FuzzStep>& candidate) {
        // The result must be a re-send of the spend's request: its own first sending kept.
        for (std::size_t i = 0; i < candidate.size(); ++i) {
            if (candidate[i].page == "/result" && candidate[i].resendOf >= 0 &&
                candidate[static_cast<std::size_t>(candidate[i].resendOf)].page == "/spend") {
                return true;
            }
        }
        return false;
    });
    ASSERT_EQ(shrunk.size(), 2u) << FuzzScript::print(shrunk);
    EXPECT_EQ(shrunk[0].page, "/spend");
    EXPECT_EQ(shrunk[0].resendOf, -1) << "its first sending went: it is a sending of its own";
    EXPECT_EQ(shrunk[1].resendOf, 0) << "renumbered";
    EXPECT_EQ(shrunk[1].advance, 0) << "the clock's move is not needed";
}

}  // namespace
