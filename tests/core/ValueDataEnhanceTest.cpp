#include <gtest/gtest.h>

#include <climits>

#include "core/ValueData.h"

namespace {

const ValueData vd;

TEST(ValueDataEnhance, SuccessPercentByCurrentLevel) {
    const int percent[9] = {90, 70, 50, 30, 10, 7, 5, 3, 1};
    for (int level = 0; level < 9; ++level) EXPECT_EQ(vd.ganghwarandvalue(level), percent[level]) << level;
    for (int level : {9, 10, -1, INT_MAX, INT_MIN}) EXPECT_EQ(vd.ganghwarandvalue(level), 0) << level;
}

TEST(ValueDataEnhance, StoneSlotsByStarAndTarget) {
    struct Case { int code, target, slots; };
    const Case cases[] = {
        {5, 5, 1},  {5, 6, 2},  {1, 1, 1},  {3, 9, 2},            // star 1
        {6, 5, 2},  {10, 6, 3}, {7, 1, 2},                       // star 2
        {11, 1, 3}, {25, 5, 3}, {30, 9, 3}, {35, 1, 3},          // stars 3 to 7
        {35, 10, 0}, {5, 0, 0}, {5, -1, 0}, {0, 1, 0}, {36, 1, 0}, {INT_MIN, 1, 0}, {1, INT_MAX, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vd.getGanghwaStoneNeddCount(c.code, c.target), c.slots) << c.code << " +" << c.target;
    }
}

// Each (category, code, target) as slot 1 / slot 2 / slot 3.
TEST(ValueDataEnhance, StoneMaterialsSpotCheck) {
    struct Case { int category, code, target, stone[3]; };
    const Case cases[] = {
        {1, 3, 1, {1, 0, 0}},     {1, 1, 9, {3, 5, 0}},       {2, 4, 6, {2, 1, 0}},
        {3, 8, 2, {5, 7, 0}},     {1, 10, 7, {6, 2, 7}},      {5, 6, 9, {5, 10, 8}},
        {1, 12, 3, {12, 1, 9}},   {2, 15, 8, {10, 11, 15}},   {3, 16, 1, {2, 15, 6}},
        {5, 20, 9, {9, 12, 4}},   {1, 21, 2, {17, 13, 1}},    {4, 25, 5, {9, 14, 20}},
        {2, 23, 9, {4, 3, 17}},   {1, 31, 1, {31, 32, 33}},   {4, 33, 4, {34, 35, 31}},
        {2, 35, 9, {32, 33, 35}}, {1, 28, 9, {11, 23, 30}},   {4, 29, 3, {3, 18, 23}},
        {3, 27, 6, {22, 23, 14}},
    };
    for (const Case& c : cases) {
        for (int slot = 1; slot <= 3; ++slot) {
            EXPECT_EQ(vd.ganghwastonevalue(c.category, c.code, c.target, slot), c.stone[slot - 1])
                << "category " << c.category << " code " << c.code << " +" << c.target << " slot " << slot;
        }
    }
}

// Auxiliary gear swaps the lists of codes 26 and 30 only.
TEST(ValueDataEnhance, CategorySwapOfTheSixthStar) {
    EXPECT_EQ(vd.ganghwastonevalue(1, 26, 1, 1), 17);
    EXPECT_EQ(vd.ganghwastonevalue(4, 26, 1, 1), 14);
    EXPECT_EQ(vd.ganghwastonevalue(4, 30, 5, 3), 7);
    EXPECT_EQ(vd.ganghwastonevalue(2, 30, 5, 3), 25);
    for (int target = 1; target <= 9; ++target) {
        for (int slot = 1; slot <= 3; ++slot) {
            SCOPED_TRACE(testing::Message() << "+" << target << " slot " << slot);
            for (int code : {27, 28, 29}) {
                EXPECT_EQ(vd.ganghwastonevalue(4, code, target, slot), vd.ganghwastonevalue(1, code, target, slot));
            }
            // Auxiliary 26 takes what the others give 27; auxiliary 30 what the others give 28.
            EXPECT_EQ(vd.ganghwastonevalue(4, 26, target, slot), vd.ganghwastonevalue(2, 27, target, slot));
            EXPECT_EQ(vd.ganghwastonevalue(4, 30, target, slot), vd.ganghwastonevalue(3, 28, target, slot));
            // Below the sixth star the category does not matter.
            for (int code : {1, 9, 13, 22, 34}) {
                EXPECT_EQ(vd.ganghwastonevalue(4, code, target, slot), vd.ganghwastonevalue(5, code, target, slot));
            }
        }
    }
}

// The screen asks for as many slots as the slot table says: those hold a stone, the rest none.
TEST(ValueDataEnhance, StonesAgreeWithTheSlotCountEverywhere) {
    for (int category = 1; category <= 5; ++category) {
        for (int code = 1; code <= 35; ++code) {
            for (int target = 1; target <= 9; ++target) {
                const int slots = vd.getGanghwaStoneNeddCount(code, target);
                for (int slot = 1; slot <= 3; ++slot) {
                    const int stone = vd.ganghwastonevalue(category, code, target, slot);
                    if (slot <= slots) {
                        EXPECT_TRUE(stone >= 1 && stone <= 35) << category << "/" << code << "/+" << target << "/" << slot;
                    } else {
                        EXPECT_EQ(stone, 0) << category << "/" << code << "/+" << target << "/" << slot;
                    }
                }
            }
        }
    }
}

TEST(ValueDataEnhance, StonesOutsideTheTableAnswerZero) {
    struct Case { int category, code, target, slot; };
    const Case cases[] = {
        {1, 12, 10, 1}, {1, 31, 0, 1}, {1, 3, 1, 0}, {1, 3, 1, 4}, {1, 0, 1, 1}, {4, 36, 1, 1},
        {1, -5, 1, 1},  {1, 3, -1, 1}, {1, 3, 1, -1}, {1, INT_MAX, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vd.ganghwastonevalue(c.category, c.code, c.target, c.slot), 0)
            << c.category << "/" << c.code << "/+" << c.target << "/" << c.slot;
    }
    // Only category 4 is told apart; any other category reads as a main gear.
    EXPECT_EQ(vd.ganghwastonevalue(99, 30, 5, 3), 25);
}

TEST(ValueDataEnhance, LoweringRefund) {
    struct Case { int star, level, diamonds; };
    const Case cases[] = {
        {4, 6, 1800}, {7, 9, 45000}, {3, 0, 0}, {1, 9, 90}, {2, 1, 50}, {5, 3, 1500}, {6, 2, 2000}, {3, 5, 500},
        {0, 5, 0},    {8, 5, 0},     {-1, 5, 0}, {7, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vd.ganghwaminusdiavalue(c.star, c.level), c.diamonds) << "star " << c.star << " +" << c.level;
    }
}

}  // namespace
