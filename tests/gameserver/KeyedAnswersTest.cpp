// The answers the server keeps by idempotency key: kept for half an hour, at most 4,096 of them,
// the oldest going first.
#include <gtest/gtest.h>

#include <string>

#include "KeyedAnswers.h"

namespace {

using gameserver::KeyedAnswers;

KeyedAnswers::Answer answerOf(const std::string& body) { return {200, body, "POST /gacha2.php?code=0"}; }

TEST(KeyedAnswers, AnAnswerIsKeptForHalfAnHourAndTheOldestGoFirst) {
    const KeyedAnswers::Clock::time_point start{};
    KeyedAnswers kept;
    kept.keep("a", answerOf("[1]"), start);
    kept.keep("b", answerOf("[2]"), start + std::chrono::minutes(10));
    ASSERT_TRUE(kept.find("a", start + std::chrono::minutes(29)).has_value());
    EXPECT_EQ(kept.find("a", start + std::chrono::minutes(29))->body, "[1]");
    EXPECT_FALSE(kept.find("a", start + std::chrono::minutes(30)).has_value()) << "kept past half an hour";
    EXPECT_TRUE(kept.find("b", start + std::chrono::minutes(39)).has_value());
    EXPECT_FALSE(kept.find("c", start).has_value());

    KeyedAnswers full;
    for (std::size_t i = 0; i <= KeyedAnswers::kMostKept; ++i) full.keep(std::to_string(i), answerOf("[]"), start);
    EXPECT_FALSE(full.find("0", start).has_value()) << "the oldest stays past the limit";
    EXPECT_TRUE(full.find("1", start).has_value());
    EXPECT_TRUE(full.find(std::to_string(KeyedAnswers::kMostKept), start).has_value());
}

}  // namespace
