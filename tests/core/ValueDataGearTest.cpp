#include <gtest/gtest.h>

#include <climits>

#include "core/ValueData.h"

namespace {

const ValueData vd;

TEST(ValueDataGear, WorkedExamplesAndLevelCaps) {
    struct Case { const char* what; int got, expected; };
    const Case cases[] = {
        {"gearvaule1(1, 0)", vd.gearvaule1(1, 0), 200},
        {"gearvaule1(1, 5)", vd.gearvaule1(1, 5), 300},
        {"gearvaule1(1, 9)", vd.gearvaule1(1, 9), 380},
        {"gearvaule1(1, 12)", vd.gearvaule1(1, 12), 380},  // HP counts at most nine +levels
        {"gearvaule1(35, 0)", vd.gearvaule1(35, 0), 2236440},
        {"gearvaule1(1, -3)", vd.gearvaule1(1, -3), 200},
        {"gearvaule5(1, 0)", vd.gearvaule5(1, 0), 100},
        {"gearvaule5(1, 9)", vd.gearvaule5(1, 9), 190},
        {"gearvaule5(35, 9)", vd.gearvaule5(35, 9), 2124618},
        {"gearvaule5(35, 15)", vd.gearvaule5(35, 15), 2124618},
        {"gearvaule2(1, 3)", vd.gearvaule2(1, 3), 10},  // below 10 each +level adds 1
        {"gearvaule2(11, 10)", vd.gearvaule2(11, 10), 522},  // not capped
        {"gearvaule3(31, 9)", vd.gearvaule3(31, 9), 125153},
        {"gearvaule3(1, 2)", vd.gearvaule3(1, 2), 24},
        {"gearvaule4(33, 9)", vd.gearvaule4(33, 9), 209},
        {"gearvaule4(1, 4)", vd.gearvaule4(1, 4), 7},
        {"itempower(1, 2)", vd.itempower(1, 2), 62},
        {"itempower(31, 9)", vd.itempower(31, 9), 3070},
        {"itempower(31, 12)", vd.itempower(31, 12), 3226},
        {"bojoitempower(4, 9)", vd.bojoitempower(4, 9), 69},
        {"bojoitempower(4, 0)", vd.bojoitempower(4, 0), 60},
        {"specialvalue(28, 4)", vd.specialvalue(28, 4), 280},
        {"specialvalue(28, 0)", vd.specialvalue(28, 0), 0},
        {"specialvalue(28, 5)", vd.specialvalue(28, 5), 0},
        {"upgradeGearNeedDia()", vd.upgradeGearNeedDia(), 100000},
        {"upgradeGearRewardDia(5)", vd.upgradeGearRewardDia(5), 0},
        {"upgradeGearRewardDia(6)", vd.upgradeGearRewardDia(6), 10000},
        {"upgradeGearRewardDia(7)", vd.upgradeGearRewardDia(7), 30000},
        {"upgradeGearRewardDia(8)", vd.upgradeGearRewardDia(8), 60000},
        {"upgradeGearRewardDia(9)", vd.upgradeGearRewardDia(9), 90000},
        {"upgradeGearRewardDia(10)", vd.upgradeGearRewardDia(10), 0},
        {"upgradeGearRewardDia(-1)", vd.upgradeGearRewardDia(-1), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

// Whole rows read back through every function at +0, against the balance sheet.
TEST(ValueDataGear, RowsSpotCheck) {
    struct Row { int code, hp, defence, attack, aux, power, auxPower, set[4], seconds, strength; };
    const Row rows[] = {
        {1, 200, 7, 20, 3, 60, 112, {5, 15, 35, 50}, 0, 0},
        {5, 1880, 31, 94, 5, 159, 137, {4, 8, 15, 25}, 1, 0},
        {9, 7475, 99, 299, 5, 308, 184, {5, 15, 30, 40}, 5, 50},
        {14, 13620, 152, 454, 7, 371, 371, {5, 15, 30, 40}, 0, 1},
        {16, 86800, 826, 2480, 10, 804, 737, {5, 15, 25, 45}, 0, 200},
        {23, 165240, 1377, 4131, 45, 988, 1261, {10, 30, 70, 105}, 0, 0},
        {26, 1193500, 7956, 23870, 20, 1504, 1399, {5, 15, 25, 45}, 0, 999},
        {28, 1082600, 7217, 21652, 70, 1451, 1504, {25, 75, 180, 280}, 0, 0},
        {31, 3352200, 14956, 65870, 35, 2602, 1499, {12, 18, 32, 55}, 0, 1392},
        {34, 2578980, 10994, 51983, 25, 2017, 1417, {40, 70, 100, 150}, 0, 0},
        {35, 2236440, 10091, 47274, 65, 2109, 1551, {15, 30, 60, 75}, 5, 95},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        EXPECT_EQ(vd.gearvaule1(r.code, 0), r.hp);
        EXPECT_EQ(vd.gearvaule5(r.code, 0), r.hp / 2);
        EXPECT_EQ(vd.gearvaule2(r.code, 0), r.defence);
        EXPECT_EQ(vd.gearvaule3(r.code, 0), r.attack);
        EXPECT_EQ(vd.gearvaule4(r.code, 0), r.aux);
        EXPECT_EQ(vd.itempower(r.code, 0), r.power);
        EXPECT_EQ(vd.bojoitempower(r.code, 0), r.auxPower);
        for (int n = 1; n <= 4; ++n) EXPECT_EQ(vd.specialvalue(r.code, n), r.set[n - 1]) << "n " << n;
        EXPECT_EQ(vd.specialsecond(r.code), r.seconds);
        EXPECT_EQ(vd.specialpersentvalue(r.code), r.strength);
    }
}

// The attack column repeats the HP base, except at code 1 and at the seventh star, whose rows
// carry more attack (codes 33 and 34 by 8000 and 9000, the others by 10000).
TEST(ValueDataGear, AttackFollowsHpBaseAcrossTheTable) {
    const int factor[7] = {20, 25, 30, 35, 40, 50, 60};
    const int seventhStarExtra[5] = {10000, 10000, 8000, 9000, 10000};
    for (int code = 2; code <= 35; ++code) {
        const int base = vd.gearvaule1(code, 0) / factor[(code - 1) / 5];
        EXPECT_EQ(vd.gearvaule3(code, 0), code > 30 ? base + seventhStarExtra[code - 31] : base) << code;
    }
}

TEST(ValueDataGear, EachPlusLevelAddsATenthOrOne) {
    // A step of HP at +1 is a tenth (a twentieth of the full HP for slot 6); +9 is nine steps.
    for (int code = 1; code <= 35; ++code) {
        SCOPED_TRACE(code);
        const int hp = vd.gearvaule1(code, 0);
        const int tenth = hp >= 10 ? hp / 10 : 1;
        EXPECT_EQ(vd.gearvaule1(code, 9), hp + 9 * tenth);
        EXPECT_EQ(vd.gearvaule5(code, 9), hp / 2 + 9 * (hp >= 20 ? hp / 20 : 1));
        const int power = vd.itempower(code, 0);
        EXPECT_EQ(vd.itempower(code, 20), power + 20 * (power >= 50 ? power / 50 : 1));
    }
}

TEST(ValueDataGear, CodesOutsideTheTableAnswerZero) {
    for (int code : {0, 36, -1, 1000, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(vd.gearvaule1(code, 3), 0);
        EXPECT_EQ(vd.gearvaule2(code, 3), 0);
        EXPECT_EQ(vd.gearvaule3(code, 3), 0);
        EXPECT_EQ(vd.gearvaule4(code, 3), 0);
        EXPECT_EQ(vd.gearvaule5(code, 3), 0);
        EXPECT_EQ(vd.itempower(code, 3), 0);
        EXPECT_EQ(vd.bojoitempower(code, 3), 0);
        EXPECT_EQ(vd.specialvalue(code, 1), 0);
        EXPECT_EQ(vd.specialsecond(code), 0);
        EXPECT_EQ(vd.specialpersentvalue(code), 0);
    }
}

TEST(ValueDataGear, AbsurdPlusLevelsSaturate) {
    EXPECT_EQ(vd.gearvaule3(31, INT_MAX), INT_MAX);
    EXPECT_EQ(vd.itempower(31, INT_MAX), INT_MAX);
    EXPECT_EQ(vd.gearvaule1(35, INT_MAX), vd.gearvaule1(35, 9));
}

// The displayed combat power of a full set: four main gears, two auxiliaries and five skills.
TEST(ValueDataGear, CombatPowerOfAnEquippedSet) {
    const int gearPower = vd.itempower(1, 2) + vd.itempower(31, 9) + vd.itempower(16, 0) + vd.itempower(5, 1) +
                          vd.bojoitempower(4, 9) + vd.bojoitempower(20, 3);
    EXPECT_EQ(gearPower, 62 + 3070 + 804 + 162 + 69 + (804 + 3 * 16));
    int skills = 0;
    for (int s = 1; s <= 5; ++s) skills += vd.skillpowerFunction(SKILL_GRADE_2, s, 1);
    EXPECT_EQ(skills, 5 * 190 + 20 * (1 + 2 + 3 + 4 + 5));
}

}  // namespace
