// The cave's shared rules: the ticket clock after a run's three tickets, the box draw of the C
// library's rand, the sweep's ticket test and the thousands separator of its screens.
#include <gtest/gtest.h>

#include <cstdlib>

#include "contents/CaveRules.h"
#include "core/NumberComma.h"

namespace {

struct ClockCase {
    const char* name;
    int tickets;  // T, with the cap at 14 (level 10)
    int expected;
};

class TicketClock : public ::testing::TestWithParam<ClockCase> {};

// now = 1,000,000 and the full time before = 1,000,900.
TEST_P(TicketClock, MovesByTheTicketsMissing) {
    EXPECT_EQ(CaveRules::ticketClock(GetParam().tickets, 14, 1000000, 1000900), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Counts, TicketClock,
                         ::testing::Values(ClockCase{"CapLessOne", 13, 1000600}, ClockCase{"CapLessTwo", 12, 1001200},
                                           ClockCase{"CapLessThree", 11, 1001800},
                                           ClockCase{"CapLessFour", 10, 1002700},
                                           ClockCase{"CapLessFive", 9, 1002700}, ClockCase{"AtTheCap", 14, 1000900},
                                           ClockCase{"AboveTheCap", 20, 1000900}),
                         [](const ::testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });

TEST(TicketClockBounds, AServerTimeAtTheEndOfTheRangeStaysThere) {
    EXPECT_EQ(CaveRules::ticketClock(0, 14, 1000000, 2147483000), 2147483647);
}

TEST(TicketCap, IsTheLevelAndFour) {
    EXPECT_EQ(CaveRules::ticketCap(1), 5);
    EXPECT_EQ(CaveRules::ticketCap(97), 101);
    EXPECT_EQ(CaveRules::ticketCap(2147483646), 2147483647) << "a level from the server is not added past the range";
}

struct DrawCase {
    unsigned seed;
    int draw;  // the first rand() % 100 of the seed (glibc)
    int boxes;
};

// The seeds are those whose first rand() % 100 falls on the edges of the three counts.
TEST(BoxDraw, TheSeededRandDecidesOneToThreeBoxes) {
    const DrawCase cases[] = {{11, 23, 1}, {241, 24, 2}, {24, 73, 2}, {62, 74, 3}};
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.seed);
        std::srand(c.seed);
        EXPECT_EQ(CaveRules::drawBoxes(), c.boxes);
        EXPECT_EQ(CaveRules::boxesFor(c.draw), c.boxes);
    }
    EXPECT_EQ(CaveRules::boxesFor(0), 1);
    EXPECT_EQ(CaveRules::boxesFor(99), 3);
}

TEST(SweepRefusal, NamesWhatIsShortBothFirst) {
    EXPECT_EQ(CaveRules::sweepRefusal(2, 2), 45);
    EXPECT_EQ(CaveRules::sweepRefusal(2, 3), 44);
    EXPECT_EQ(CaveRules::sweepRefusal(3, 2), 42);
    EXPECT_EQ(CaveRules::sweepRefusal(3, 3), 0);
    EXPECT_EQ(CaveRules::sweepRefusal(-5, 100), 44);
}

TEST(CaveMaterial, IsTheFifthOfTheCavesStar) {
    EXPECT_EQ(CaveRules::materialSlot(1), 4);
    EXPECT_EQ(CaveRules::materialSlot(7), 34);
    EXPECT_EQ(CaveRules::materialKey(3), "material15");
    EXPECT_EQ(CaveRules::materialPicture(6), "Item/5/6-5.png");
}

TEST(NumberComma, GroupsThreeDigitsAndKeepsTheTopGroupWhole) {
    const std::pair<int, const char*> cases[] = {
        {999, "999"},          {1000, "1,000"},           {1005, "1,005"},         {12345, "12,345"},
        {1000000, "1,000,000"}, {1234567, "1,234,567"},   {-5, "-5"},              {-123456, "-123456"},
        {1000000000, "1000,000,000"}, {2147483647, "2147,483,647"}, {0, "0"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(NumberComma::text(value), text) << value;
}

}  // namespace
