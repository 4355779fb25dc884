#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "core/ValueData.h"

namespace {

const ValueData vd;

SkillType st(int n) { return static_cast<SkillType>(n); }
SkillGrade sg(int n) { return static_cast<SkillGrade>(n); }

float percent(int skill, int g, int r, int t, int u) {
    switch (skill) {
        case 1: return vd.skillpersentvalue1(g, r, t, u);
        case 2: return vd.skillpersentvalue2(g, r, t, u);
        case 3: return vd.skillpersentvalue3(g, r, t, u);
        case 4: return vd.skillpersentvalue4(g, r, t, u);
        case 5: return vd.skillpersentvalue5(g, r, t, u);
    }
    return -1.0f;
}

TEST(ValueDataSkill, EffectPercents) {
    struct Case { int skill, g, r, t, u; float value; };
    const Case cases[] = {
        {1, 3, 4, 1, 1, 158.0f}, {1, 3, 4, 1, 2, 237.0f}, {1, 3, 4, 1, 3, 316.0f},
        {4, 4, 2, 3, 1, 6.2f},   {4, 4, 2, 3, 3, 12.2f},
        {5, 1, 1, 1, 1, 10.7f},  {5, 5, 5, 5, 2, 33.5f},  // 22.5 plus the truncated half 11
        {2, 5, 3, 1, 2, 1455.0f}, {2, 4, 0, 4, 3, 18.0f},  {3, 3, 2, 3, 1, 264.0f},
        {3, 5, 6, 5, 2, 25.0f},  {4, 2, 1, 1, 3, 76.5f},  {4, 2, 1, 1, 2, 57.5f},
        {5, 2, 3, 2, 1, 14.5f},  {1, 5, 0, 5, 1, 10.0f},  {1, 4, 6, 4, 0, 21.0f},  // tier 0 leaves it
        // an effect exists from its grade on; effect 6 at grade 6 only
        {1, 2, 6, 3, 1, 0.0f},   {1, 5, 0, 6, 1, 0.0f},   {1, 6, 0, 6, 1, 35.0f},  {1, 6, 0, 6, 3, 70.0f},
        {2, 6, 4, 6, 1, 10.0f},  {3, 6, 0, 6, 1, 20.0f},  {4, 6, 0, 6, 1, 30.0f},  {5, 6, 0, 6, 2, 30.0f},
        {1, 7, 0, 6, 1, 0.0f},   {1, 6, 0, 0, 1, 0.0f},   {1, 6, 0, 7, 1, 0.0f},   {2, 0, 6, 1, 3, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(percent(c.skill, c.g, c.r, c.t, c.u), c.value)
            << "skill " << c.skill << " g " << c.g << " r " << c.r << " t " << c.t << " u " << c.u;
    }
}

TEST(ValueDataSkill, SkillPower) {
    struct Case { int g, r, u, power; };
    const Case cases[] = {
        {6, 6, 1, 1500}, {6, 0, 2, 2250}, {1, 6, 3, 320}, {1, 0, 1, 100}, {3, 2, 1, 430}, {5, 6, 2, 1950},
        {4, 3, 3, 1520}, {2, 1, 2, 315},  {2, 0, 4, 190}, {0, 3, 1, 0},   {7, 0, 1, 0},   {-1, 0, 3, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vd.skillpowerFunction(sg(c.g), c.r, c.u), c.power) << "g " << c.g << " r " << c.r << " u " << c.u;
    }
}

TEST(ValueDataSkill, PerRuneIncrease) {
    struct Case { int s, g, i, u; float value; };
    const Case cases[] = {
        {4, 3, 2, 3, 0.4f},  {4, 3, 3, 3, 6.0f},  {2, 4, 5, 2, 60.0f},  // skill 4 entry 2 stays at tier 3
        {5, 2, 0, 3, 0.7f},  {5, 2, 1, 3, 3.0f},  {1, 1, 0, 1, 3.0f},  {3, 5, 2, 2, 10.5f},
        {1, 6, 5, 3, 120.0f}, {4, 1, 0, 2, 0.75f}, {2, 3, 4, 1, 2.0f},  {5, 1, 4, 2, 2.25f},
        {0, 3, 1, 1, 0.0f},  {6, 3, 1, 1, 0.0f},  {1, 3, -1, 1, 0.0f}, {1, 3, 6, 1, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(vd.skillupgradeanivalue(st(c.s), sg(c.g), c.i, c.u), c.value)
            << "s " << c.s << " g " << c.g << " i " << c.i << " u " << c.u;
    }
}

// The per-rune increase shown by the upgrade animation is what one more rune adds to the effect
// percents and, in entry 5, to the skill's power.
TEST(ValueDataSkill, PerRuneIncreaseMatchesThePercentFormulas) {
    for (int s = 1; s <= 5; ++s) {
        for (int g = 1; g <= 5; ++g) {
            SCOPED_TRACE(testing::Message() << "s " << s << " g " << g);
            for (int t = 1; t <= g; ++t) {
                const float step = percent(s, g, 3, t, 1) - percent(s, g, 2, t, 1);
                EXPECT_NEAR(vd.skillupgradeanivalue(st(s), sg(g), t - 1, 1), step, 1e-4) << "effect " << t;
            }
            EXPECT_EQ(vd.skillupgradeanivalue(st(s), sg(g), 5, 1),
                      vd.skillpowerFunction(sg(g), 3, 1) - vd.skillpowerFunction(sg(g), 2, 1));
        }
    }
}

TEST(ValueDataSkill, MainLevelNeededForAGradeUp) {
    struct Case { int s, g, u, level; };
    const Case cases[] = {
        {1, 1, 1, 1},  {2, 2, 1, 13}, {3, 3, 1, 22}, {4, 4, 1, 29}, {5, 5, 1, 38}, {1, 5, 1, 33},
        {1, 1, 2, 35}, {2, 3, 2, 55}, {4, 5, 3, 67}, {5, 4, 2, 60}, {3, 5, 3, 80}, {2, 5, 3, 73},
        {1, 6, 1, 0},  {1, 0, 1, 0},  {0, 1, 1, 0},  {6, 1, 1, 0},  {1, 1, 0, 0},  {1, 1, 4, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vd.skillupgradelvvalue(st(c.s), c.g, c.u), c.level) << "s " << c.s << " g " << c.g << " u " << c.u;
    }
}

TEST(ValueDataSkill, GoldPrices) {
    struct Case { int g, u, gradeUp, rune; };
    const Case cases[] = {
        {1, 1, 5000, 1000},       {2, 1, 20000, 3000},      {4, 1, 60000, 15000},   {6, 1, 500000, 500000},
        {1, 2, 50000, 10000},     {3, 2, 300000, 50000},    {5, 2, 1000000, 150000}, {6, 2, 5000000, 5000000},
        {2, 3, 1000000, 300000},  {5, 3, 10000000, 1500000}, {6, 3, 0, 0},           // no tier after 3
        {0, 1, 0, 0},             {7, 1, 0, 0},             {3, 0, 0, 0},           {3, 4, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vd.getSkillLvUpPrice(sg(c.g), c.u), c.gradeUp) << "g " << c.g << " u " << c.u;
        EXPECT_EQ(vd.getSkillUpgradePrice(sg(c.g), c.u), c.rune) << "g " << c.g << " u " << c.u;
    }
}

struct RuneCase {
    int s, g, slot, u;
    std::vector<std::pair<int, int>> places;  // (kind, count) of the filled places
};

TEST(ValueDataSkill, RuneMaterialsPerTier) {
    const RuneCase cases[] = {
        {1, 5, 1, 1, {{26, 45}, {25, 17}}},  // base 13 and 5 times 3.5
        {1, 5, 1, 2, {{26, 157}, {25, 59}}},  // and again times 3.5
        {1, 5, 1, 3, {{26, 357}, {25, 359}, {31, 250}}},
        {2, 3, 2, 1, {{12, 10}, {9, 22}, {13, 6}, {16, 4}, {7, 24}}},
        {2, 3, 2, 2, {{12, 45}, {9, 99}, {13, 27}, {16, 18}, {7, 108}}},
        {2, 3, 2, 3, {{12, 120}, {9, 156}, {13, 97}, {16, 88}, {7, 122}, {32, 99}}},
        {4, 4, 1, 1, {{21, 17}, {20, 10}}},
        {4, 4, 1, 2, {{21, 68}, {20, 40}}},
        {4, 4, 1, 3, {{21, 132}, {20, 92}, {31, 52}}},
        {3, 1, 3, 1, {{9, 4}, {1, 2}, {7, 5}, {4, 3}}},
        {3, 1, 3, 2, {{9, 20}, {1, 10}, {7, 25}, {4, 15}}},
        {3, 1, 3, 3, {{9, 75}, {1, 60}, {7, 85}, {4, 75}, {33, 30}}},
        {5, 2, 6, 2, {{13, 15}, {5, 10}, {11, 10}}},
        {5, 2, 6, 3, {{13, 25}, {5, 30}, {11, 30}, {32, 50}}},
        {1, 4, 1, 1, {{16, 12}, {12, 17}, {1, 30}, {8, 20}, {9, 15}, {17, 10}}},
        {1, 4, 1, 2, {{16, 48}, {12, 68}, {1, 120}, {8, 80}, {9, 60}, {17, 40}}},
        {1, 4, 1, 3, {{16, 148}, {12, 168}, {1, 220}, {8, 180}, {9, 6}, {17, 4}}},
        {5, 5, 6, 1, {{25, 17}, {12, 59}}},
        {5, 5, 6, 2, {{25, 59}, {12, 206}}},
        {5, 5, 6, 3, {{25, 159}, {12, 306}, {35, 300}}},
        {1, 1, 1, 0, {{1, 1}}},  // another tier reads the base like tier 1
        {1, 1, 6, 4, {{4, 2}, {3, 5}, {1, 5}}},
        {4, 3, 3, 3, {{15, 57}, {33, 120}}},
        {3, 2, 1, 1, {{12, 3}, {4, 7}, {7, 5}}},
    };
    for (const RuneCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "s " << c.s << " g " << c.g << " slot " << c.slot << " u " << c.u);
        const ValueData::sLunValue v = vd.lunvalue(st(c.s), sg(c.g), c.slot, c.u);
        for (int k = 0; k < 6; ++k) {
            const bool filled = k < static_cast<int>(c.places.size());
            EXPECT_EQ(v.kind[k], filled ? c.places[k].first : 0) << "place " << k;
            EXPECT_EQ(v.count[k], filled ? c.places[k].second : 0) << "place " << k;
        }
    }
}

bool allZero(const ValueData::sLunValue& v) {
    for (int k = 0; k < 6; ++k) {
        if (v.kind[k] != 0 || v.count[k] != 0) return false;
    }
    return true;
}

TEST(ValueDataSkill, RunesOutsideTheTableAreEmpty) {
    for (int u = 0; u <= 4; ++u) {
        for (int s = 1; s <= 5; ++s) {
            for (int slot = 1; slot <= 6; ++slot) {
                EXPECT_TRUE(allZero(vd.lunvalue(st(s), SKILL_GRADE_6, slot, u))) << s << "/" << slot << "/" << u;
            }
        }
        EXPECT_TRUE(allZero(vd.lunvalue(SKILL_TYPE_1, sg(0), 1, u)));
        EXPECT_TRUE(allZero(vd.lunvalue(st(0), SKILL_GRADE_1, 1, u)));
        EXPECT_TRUE(allZero(vd.lunvalue(st(6), SKILL_GRADE_1, 1, u)));
        EXPECT_TRUE(allZero(vd.lunvalue(SKILL_TYPE_1, SKILL_GRADE_1, 0, u)));
        EXPECT_TRUE(allZero(vd.lunvalue(SKILL_TYPE_1, SKILL_GRADE_1, 7, u)));
        EXPECT_TRUE(allZero(vd.lunvalue(st(INT_MIN), sg(INT_MAX), INT_MAX, u)));
    }
}

// The shape of both tables, rune by rune: filled places first, kinds drawn from the grade's
// materials, counts in the tables' ranges, and the extra seventh-star material of tier 3.
TEST(ValueDataSkill, RuneTablesShape) {
    const int highestKind[5] = {10, 14, 18, 25, 30};
    int tier3WithExtra = 0;
    for (int s = 1; s <= 5; ++s) {
        for (int g = 1; g <= 5; ++g) {
            for (int slot = 1; slot <= 6; ++slot) {
                SCOPED_TRACE(testing::Message() << "s " << s << " g " << g << " slot " << slot);
                const ValueData::sLunValue t1 = vd.lunvalue(st(s), sg(g), slot, 1);
                const ValueData::sLunValue t2 = vd.lunvalue(st(s), sg(g), slot, 2);
                const ValueData::sLunValue t3 = vd.lunvalue(st(s), sg(g), slot, 3);
                int filled = 0;
                while (filled < 6 && t1.kind[filled] != 0) ++filled;
                EXPECT_GE(filled, 1);
                int extra = 0;
                for (int k = 0; k < 6; ++k) {
                    EXPECT_EQ(t2.kind[k], t1.kind[k]) << k;  // tier 2 scales counts only
                    if (k < filled) {
                        EXPECT_LE(t1.kind[k], highestKind[g - 1]) << k;
                        EXPECT_GT(t1.count[k], 0) << k;
                        if (g <= 2) {
                            EXPECT_LE(t1.count[k], 20) << k;  // unscaled at grades 1 and 2
                        }
                    } else {
                        EXPECT_EQ(t1.kind[k], 0) << k;
                        EXPECT_EQ(t1.count[k], 0) << k;
                    }
                    if (t3.kind[k] != 0) {
                        EXPECT_TRUE(t3.count[k] >= 4 && t3.count[k] <= 500) << k << ": " << t3.count[k];
                        if (t3.kind[k] >= 31) ++extra;
                        if (k > 0) {
                            EXPECT_NE(t3.kind[k - 1], 0) << k;
                        }
                    } else {
                        EXPECT_EQ(t3.count[k], 0) << k;
                    }
                }
                EXPECT_LE(extra, 1);
                tier3WithExtra += extra;
            }
        }
    }
    EXPECT_EQ(tier3WithExtra, 138);
}

}  // namespace
