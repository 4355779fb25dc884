// The local server's record page as the explorer reads it: every number it answers by name,
// fields added later included, and the refusals it lists.
#include <gtest/gtest.h>

#include "explore/ServerRecord.h"

namespace {

TEST(ServerRecord, ReadsEveryFigureByNameAndTheMismatches) {
    std::string error;
    const auto record = ServerRecord::parse(
        R"({"gold":21000.5,"diamonds":970,"tickets":7,"gear":12,"mailFilled":true,"mail":2,"vip":3,)"
        R"("note":"x","mismatches":["buygold: mismatch: price 30, the record 20",5],)"
        R"("dayRefusals":["/chulsuc.php: attendance already taken today"]})",
        error);
    ASSERT_TRUE(record) << error;
    EXPECT_EQ(record->figure("gold"), 21000.5);
    EXPECT_EQ(record->figure("diamonds"), 970);
    EXPECT_EQ(record->figure("tickets"), 7);
    EXPECT_EQ(record->figure("gear"), 12);
    // A field the page gained later is kept; a flag or a text is no figure.
    EXPECT_EQ(record->figure("vip"), 3);
    EXPECT_FALSE(record->figure("mailFilled"));
    EXPECT_FALSE(record->figure("note"));
    EXPECT_FALSE(record->figure("gems"));
    EXPECT_EQ(record->mismatches, std::vector<std::string>{"buygold: mismatch: price 30, the record 20"});
    EXPECT_EQ(record->dayRefusals, std::vector<std::string>{"/chulsuc.php: attendance already taken today"});
}

// The daily counts and the stages come as an object and an array: each number by "name.key" and
// "name.N".
TEST(ServerRecord, ReadsTheNumbersOfObjectsAndArraysByTheirPlace) {
    std::string error;
    const auto record = ServerRecord::parse(
        R"({"days":{"quests":1,"arena":0,"note":"x"},"stages":[45,3,1],"quests":[],"gold":5})", error);
    ASSERT_TRUE(record) << error;
    EXPECT_EQ(record->figure("days.quests"), 1);
    EXPECT_EQ(record->figure("days.arena"), 0);
    EXPECT_FALSE(record->figure("days.note"));
    EXPECT_FALSE(record->figure("days"));
    EXPECT_EQ(record->figure("stages.0"), 45);
    EXPECT_EQ(record->figure("stages.2"), 1);
    EXPECT_FALSE(record->figure("stages.3"));
    EXPECT_EQ(record->figure("gold"), 5);
}

TEST(ServerRecord, RefusesAnAnswerThatIsNoObject) {
    for (const char* body : {"", "[]", "7", "{\"gold\":", "null"}) {
        SCOPED_TRACE(body);
        std::string error;
        EXPECT_FALSE(ServerRecord::parse(body, error));
        EXPECT_EQ(error, "the record page's answer is no JSON object");
    }
}

}  // namespace
