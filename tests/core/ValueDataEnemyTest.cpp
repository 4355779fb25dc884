#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <utility>

#include "core/ValueData.h"

namespace {

const ValueData vd;

// Each case as attack / defence / HP / speed / passive chance, read back through trainingvalue.
TEST(ValueDataEnemy, StageMonstersSpotCheck) {
    struct Case { int difficulty, chapter, stage; float stat[5]; };
    const Case cases[] = {
        {1, 1, 1, {20, 7, 50, 100, 0}},  // a stored speed of 0 reads as normal speed
        {1, 1, 6, {37, 12, 770, 150, 0}},
        {1, 1, 10, {150, 55, 3700, 120, 0}},
        {1, 2, 8, {900, 180, 50000, 100, 35}},
        {1, 4, 6, {10000, 2200, 650000, 165, 0}},
        {1, 6, 2, {25000, 16000, 2500000, 100, 30}},
        {1, 7, 6, {250000, 15000, 100000000, 320, 20}},
        {2, 3, 1, {7000, 130, 320000, 100, 20}},
        {2, 5, 9, {100000, 10000, 5000000, 100, 30}},
        {2, 7, 10, {2035000, 65000, 500000000, 120, 60}},
        {3, 1, 1, {0, 600, 100000, 100, 0}},
        {3, 4, 2, {70000, 13000, 6000000, 100, 0}},
        {3, 6, 6, {110000, 41000, 160000000, 400, 0}},
        {3, 7, 9, {2300000, 65000, 400000000, 120, 60}},
        {3, 7, 10, {0, 10000, 999999999.0f, 120, 60}},
    };
    for (const Case& c : cases) {
        for (int stat = 1; stat <= 5; ++stat) {
            EXPECT_FLOAT_EQ(vd.trainingvalue(c.chapter, c.stage, stat, c.difficulty), c.stat[stat - 1])
                << "difficulty " << c.difficulty << " chapter " << c.chapter << " stage " << c.stage << " stat " << stat;
        }
    }
}

TEST(ValueDataEnemy, StageEdgesAndTheDifficultyShortcuts) {
    EXPECT_FLOAT_EQ(vd.trainingvalue(1, 1, 4, 1), 100.0f);
    EXPECT_FLOAT_EQ(vd.trainingvalue(1, 6, 4, 1), 150.0f);
    EXPECT_FLOAT_EQ(vd.trainingvalue(7, 10, 1, 3), 0.0f);
    EXPECT_FLOAT_EQ(vd.trainingvalue(7, 10, 3, 3), 999999999.0f);
    struct Case { int chapter, stage, stat, difficulty; };
    const Case outside[] = {
        {1, 1, 4, 4}, {1, 1, 1, 0}, {0, 1, 1, 1}, {8, 1, 1, 1}, {1, 0, 1, 1}, {1, 11, 1, 1},
        {1, 1, 0, 1}, {1, 1, 6, 1}, {INT_MAX, INT_MIN, 3, 2}, {1, 1, 4, -1},
    };
    for (const Case& c : outside) {
        EXPECT_FLOAT_EQ(vd.trainingvalue(c.chapter, c.stage, c.stat, c.difficulty), 0.0f)
            << c.chapter << "/" << c.stage << "/" << c.stat << "/" << c.difficulty;
    }
    for (int chapter = 1; chapter <= 7; ++chapter) {
        for (int stage = 1; stage <= 10; ++stage) {
            for (int stat = 1; stat <= 5; ++stat) {
                EXPECT_EQ(vd.normalTranining(chapter, stage, stat), vd.trainingvalue(chapter, stage, stat, 1));
                EXPECT_EQ(vd.hardTranining(chapter, stage, stat), vd.trainingvalue(chapter, stage, stat, 2));
                EXPECT_EQ(vd.petTranining(chapter, stage, stat), vd.trainingvalue(chapter, stage, stat, 3));
            }
        }
    }
}

// What the balance sheet shows across the whole stage table.
TEST(ValueDataEnemy, StageTableShape) {
    float largestHp = 0;
    for (int d = 1; d <= 3; ++d) {
        for (int chapter = 1; chapter <= 7; ++chapter) {
            for (int stage = 1; stage <= 10; ++stage) {
                SCOPED_TRACE(testing::Message() << d << "/" << chapter << "/" << stage);
                // A speed is set at stages 6 and 10 (not chapter 3's stage 10) and all of chapter 7.
                const bool speedSet = chapter == 7 || stage == 6 || (stage == 10 && chapter != 3);
                EXPECT_EQ(vd.trainingvalue(chapter, stage, 4, d) != 100.0f, speedSet);
                if (d == 3) {
                    const bool noAttack = stage == 1 || stage == 3 || stage == 5 || stage == 7 || stage == 10;
                    EXPECT_EQ(vd.trainingvalue(chapter, stage, 1, d) == 0.0f, noAttack);
                } else {
                    EXPECT_GT(vd.trainingvalue(chapter, stage, 1, d), 0.0f);
                }
                EXPECT_GT(vd.trainingvalue(chapter, stage, 3, d), 0.0f);
                largestHp = std::max(largestHp, vd.trainingvalue(chapter, stage, 3, d));
            }
        }
    }
    EXPECT_FLOAT_EQ(largestHp, 999999999.0f);
}

TEST(ValueDataEnemy, CaveBosses) {
    const float boss7[5] = {1200000, 50000, 36000000, 120, 60};
    for (int stat = 1; stat <= 5; ++stat) EXPECT_FLOAT_EQ(vd.cavehostilevalue(7, stat), boss7[stat - 1]) << stat;
    // Grades 1 to 6 are the last stage of chapters 1 to 6, grade 3 storing its speed as 100.
    for (int grade = 1; grade <= 6; ++grade) {
        for (int stat = 1; stat <= 5; ++stat) {
            EXPECT_FLOAT_EQ(vd.cavehostilevalue(grade, stat), vd.trainingvalue(grade, 10, stat, 1)) << grade << "/" << stat;
        }
    }
    EXPECT_FLOAT_EQ(vd.cavehostilevalue(3, 4), 100.0f);
    EXPECT_FLOAT_EQ(vd.cavehostilevalue(5, 3), 3000000.0f);
    for (auto [grade, stat] : {std::pair{8, 1}, {0, 1}, {1, 0}, {1, 6}, {-1, 3}, {INT_MAX, INT_MAX}}) {
        EXPECT_FLOAT_EQ(vd.cavehostilevalue(grade, stat), 0.0f) << grade << "/" << stat;
    }
}

TEST(ValueDataEnemy, DragonHp) {
    struct Case { int grade; double hp; };
    const Case cases[] = {
        {1, 80000000.0},   {2, 150000000.0},  {3, 250000000.0},  {4, 500000000.0},  {5, 1000000000.0},
        {6, 2000000000.0}, {7, 3000000000.0}, {8, 4000000000.0}, {9, 5000000000.0}, {10, 6000000000.0},
        {100, 8000000000.0},  // beyond the 32-bit range
        {0, 0.0}, {11, 0.0}, {99, 0.0}, {101, 0.0}, {-1, 0.0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(vd.dragonHpvalue(c.grade), c.hp) << c.grade;
}

TEST(ValueDataEnemy, DragonAttackByGradeAndStep) {
    struct Case { int grade, step, attack; };
    const Case cases[] = {
        {1, 0, 15000},     {1, 19, 680000},    {2, 3, 63000},     {3, 8, 220000},    {4, 12, 410000},
        {5, 19, 1005000},  {6, 1, 135000},     {7, 10, 1640000},  {8, 15, 3285000},  {9, 2, 923000},
        {10, 18, 7770000}, {100, 0, 50000},    {100, 9, 2000000}, {100, 19, 12000000},
        {50, 3, 1100000},  {0, 0, 1100000},    {11, 5, 1100000},  {-4, 50, 1100000},
        {1, 20, 680000},   {1, 1000, 680000},  {2, -1, 20000},    // past the table the dragon keeps its peak
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vd.dragonattackpowervalue(c.grade, c.step), c.attack) << "grade " << c.grade << " step " << c.step;
    }
}

TEST(ValueDataEnemy, TowerDefenceBySteps) {
    const int guild[10] = {10, 20, 100000, 120000, 150000, 180000, 250000, 300000, 400000, 500000};
    const int world[10] = {1, 20000, 40000, 80000, 160000, 320000, 500000, 600000, 700000, 800000};
    for (int step = 0; step < 10; ++step) {
        EXPECT_EQ(vd.guildtowerDefendvalue(step), guild[step]) << step;
        EXPECT_EQ(vd.worldtowerDefendvalue(step), world[step]) << step;
    }
    for (int step : {10, 11, 25, INT_MAX}) {
        EXPECT_EQ(vd.guildtowerDefendvalue(step), 200000) << step;
        EXPECT_EQ(vd.worldtowerDefendvalue(step), 800000) << step;
    }
    EXPECT_EQ(vd.guildtowerDefendvalue(-1), 10);
    EXPECT_EQ(vd.worldtowerDefendvalue(INT_MIN), 1);
}

TEST(ValueDataEnemy, DollSheets) {
    const char* sheets[14] = {"1_1", "1_2", "2_1", "2_2", "3_1", "3_2", "4_1",
                              "4_2", "5_1", "5_2", "6_1", "6_2", "7_1", "7_2"};
    for (int n = 1; n <= 14; ++n) EXPECT_EQ(vd.getIndexMonster(n), sheets[n - 1]) << n;
    for (int n : {0, 15, -1, INT_MAX, INT_MIN}) EXPECT_EQ(vd.getIndexMonster(n), "1_1") << n;
}

}  // namespace
