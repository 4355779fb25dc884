#include <gtest/gtest.h>

#include <climits>

#include "core/ValueData.h"

namespace {

const ValueData vd;

ContentsType ct(int n) { return static_cast<ContentsType>(n); }

TEST(ValueDataProgression, ExperiencePerLevelReadsTheTableThenTheFormula) {
    struct Case { int level, xp; };
    const Case cases[] = {
        {0, 100},  {4, 100},   {5, 150},   {6, 170},  {10, 210}, {14, 300}, {16, 350},
        {19, 430}, {22, 530},  {24, 570},  {25, 600},  // last table row
        {26, 630}, {30, 750},  {50, 1350},             // 30 x level - 150 continues it
        {-1, -180}, {-10, -450},                       // negative levels take the formula too
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vd.xpfullvalueFunction(c.level), c.xp) << "level " << c.level;
    }
}

TEST(ValueDataProgression, VipLevelAndNextTargetAtEveryThreshold) {
    // Points at which each VIP level begins, and the next target shown by the progress bar.
    const int start[13] = {0, 2000, 5000, 10000, 17000, 25000, 35000, 45000, 55000, 70000, 85000, 105000, 130000};
    for (int level = 0; level < 13; ++level) {
        const int next = level == 12 ? 99999999 : start[level + 1];
        SCOPED_TRACE(level);
        EXPECT_EQ(vd.vipcntFunction(start[level], 1), level);
        EXPECT_EQ(vd.vipcntFunction(start[level], 2), next);
        if (level > 0) {
            EXPECT_EQ(vd.vipcntFunction(start[level] - 1, 1), level - 1);
            EXPECT_EQ(vd.vipcntFunction(start[level] - 1, 2), start[level]);
        }
    }
    EXPECT_EQ(vd.vipcntFunction(1999, 1), 0);
    EXPECT_EQ(vd.vipcntFunction(2000, 1), 1);
    EXPECT_EQ(vd.vipcntFunction(129999, 2), 130000);
    EXPECT_EQ(vd.vipcntFunction(130000, 2), 99999999);
    EXPECT_EQ(vd.vipcntFunction(INT_MAX, 1), 12);
}

TEST(ValueDataProgression, VipOutsideItsModesAndNegativePoints) {
    struct Case { int points, mode, result; };
    const Case cases[] = {
        {5000, 3, 0}, {5000, 0, 0}, {5000, -1, 0}, {-1, 1, 0}, {-1, 2, 0}, {INT_MIN, 2, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vd.vipcntFunction(c.points, c.mode), c.result) << c.points << " mode " << c.mode;
    }
}

TEST(ValueDataProgression, PriceOfAnExtraEntryByContentAndCount) {
    struct Case { int type, n, price; };
    const Case cases[] = {
        {1, 0, 30},   {1, 5, 30},                 // the lucky bag does not grow
        {2, 0, 30},   {2, 3, 45},  {6, 2, 40},    // arenas: 30 + 5n
        {3, 1, 50},   {4, 2, 70},  {5, 3, 90},  {7, 4, 110}, {8, 0, 30},  // 30 + 20n
        {9, 0, 100},  {9, 3, 250},                // illusion: 100 + 50n
        {0, 7, 30},   {10, 7, 30}, {-3, 7, 30},   // any other type
        {2, -2, 20},                              // n is not bounded
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vd.todaycontentsprice(ct(c.type), c.n), c.price) << "type " << c.type << " n " << c.n;
    }
}

TEST(ValueDataProgression, ExtraDailyBuysByVipLevel) {
    struct Case { int level, type, buys; };
    const Case cases[] = {
        {0, 1, 1},  {3, 1, 2},  {6, 1, 3},  {9, 1, 4},  {12, 1, 5},
        {0, 2, 0},  {7, 2, 7},  {12, 6, 12}, {5, 6, 5},
        {2, 3, 0},  {3, 3, 1},  {5, 3, 2},  {12, 3, 8},
        {1, 4, 0},  {2, 4, 1},  {9, 9, 5},  {2, 9, 1},
        {1, 5, 1},  {3, 5, 1},  {4, 5, 2},  {11, 5, 7},
        {0, 7, 2},  {0, 8, 2},  {6, 7, 14}, {12, 8, 26},
        // outside the table
        {13, 1, 0}, {13, 7, 0}, {-1, 7, 0}, {0, 0, 0}, {12, 10, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vd.vipaddbuycnt(c.level, ct(c.type)), c.buys) << "vip " << c.level << " type " << c.type;
    }
    for (int type = 1; type <= 9; ++type) EXPECT_EQ(vd.vipaddbuycnt(13, ct(type)), 0) << type;
}

TEST(ValueDataProgression, ContentUnlockLevels) {
    const int level[11] = {2, 4, 0, 0, 17, 27, 21, 35, 8, 13, 50};
    for (int content = 1; content <= 11; ++content) {
        EXPECT_EQ(vd.contentsbonginlv(content), level[content - 1]) << content;
    }
    EXPECT_EQ(vd.contentsbonginlv(0), 0);
    EXPECT_EQ(vd.contentsbonginlv(12), 0);
    EXPECT_EQ(vd.contentsbonginlv(-5), 0);
}

TEST(ValueDataProgression, AttendanceGiftGrowsWithVip) {
    struct Case { int vip, gold, sweeps; };
    const Case cases[] = {{0, 5000, 10}, {1, 10000, 20}, {7, 40000, 80}, {12, 65000, 130}, {20, 105000, 210}};
    for (const Case& c : cases) {
        EXPECT_EQ(vd.getGoldChulsucValue(c.vip), c.gold) << c.vip;
        EXPECT_EQ(vd.getSotangChulsucValue(c.vip), c.sweeps) << c.vip;
    }
}

TEST(ValueDataProgression, UnboundedArgumentsSaturateInsteadOfWrapping) {
    EXPECT_EQ(vd.todaycontentsprice(CONTENTS_ILLUSION, INT_MAX), INT_MAX);
    EXPECT_EQ(vd.todaycontentsprice(CONTENTS_ARENA, INT_MIN), INT_MIN);
    EXPECT_EQ(vd.xpfullvalueFunction(INT_MAX), INT_MAX);
    EXPECT_EQ(vd.getGoldChulsucValue(INT_MAX), INT_MAX);
    EXPECT_EQ(vd.getSotangChulsucValue(INT_MIN), INT_MIN);
}

}  // namespace
