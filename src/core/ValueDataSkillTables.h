#pragma once

// Balance tables of the five skills (percents, powers, level needs and prices).
namespace valuedata {

// One effect's percent: perGrade x (g - gradeOffset) + perRune x r + base.
struct SkillEffect {
    double perGrade;
    int gradeOffset;
    double perRune;
    double base;
};

// Effects 1 to 5 of skills 1 to 5; effect t exists from grade t on.
inline constexpr SkillEffect kSkillEffect[5][5] = {
    {{18, 0, 3, 92}, {30, 0, 5, -40}, {12, 0, 2, 14}, {6, 0, 1, -9}, {12, 0, 2, -50}},
    {{60, 0, 10, 640}, {48, 0, 8, 54}, {30, 0, 5, 110}, {18, 0, 3, -63}, {12, 0, 2, -45}},
    {{12, 0, 2, 78}, {6, 0, 1, -2}, {42, 0, 7, 124}, {6, 0, 1, -9}, {12, 0, 2, -55}},
    {{3, 0, 0.5, 32}, {6, 0, 1, -2}, {2.4, 3, 0.4, 3}, {18, 0, 3, -22}, {12, 0, 2, -40}},
    {{4.2, 1, 0.7, 10}, {9, 0, 1.5, -8}, {3, 0, 0.5, -6}, {6, 0, 1, -19}, {9, 0, 1.5, -30}},
};
// Effect 6 of skills 1 to 5, present at grade 6 only.
inline constexpr int kSkillEffect6[5] = {35, 10, 20, 30, 20};
inline constexpr int kSkillLastGrade = 6;

// Combat power of a skill, base + perRune x r, by grade 1 to 6 (runes do not count at grade 6).
struct SkillPower {
    int base;
    int perRune;
};
inline constexpr SkillPower kSkillPower[6] = {{100, 10}, {190, 20}, {370, 30}, {640, 40}, {1000, 50}, {1500, 0}};

// What one more rune adds to entries 0 to 4 (effects 1 to 5) of skills 1 to 5; entry 5 is 10 x grade.
inline constexpr float kRuneStep[5][5] = {
    {3, 5, 2, 1, 2},
    {10, 8, 5, 3, 2},
    {2, 1, 7, 1, 2},
    {0.5f, 1, 0.4f, 3, 2},
    {0.7f, 1.5f, 0.5f, 1, 1.5f},
};
inline constexpr int kRuneStepPowerPerGrade = 10;
// Entries that tier 3 leaves undoubled.
inline constexpr bool kRuneStepKeptAtTier3[5][5] = {
    {false, false, false, false, false},
    {false, false, false, false, false},
    {false, false, false, false, false},
    {false, false, true, false, false},
    {true, false, false, false, false},
};

// Main level needed to raise skills 1 to 5 from grades 1 to 5: at tier 1, and at tiers 2 and 3.
inline constexpr int kSkillUpLevel[5][2][5] = {
    {{1, 6, 14, 25, 33}, {35, 41, 47, 53, 59}},
    {{1, 13, 20, 33, 40}, {41, 47, 55, 66, 73}},
    {{1, 15, 22, 34, 42}, {44, 50, 59, 71, 80}},
    {{1, 10, 17, 29, 37}, {39, 47, 53, 59, 67}},
    {{1, 9, 18, 30, 38}, {40, 46, 51, 60, 70}},
};

// Gold to raise the grade from 1 to 5, and at grade 6 the tier upgrade, by tier 1 to 3.
inline constexpr int kSkillLvUpPrice[3][6] = {
    {5000, 20000, 30000, 60000, 200000, 500000},
    {50000, 100000, 300000, 500000, 1000000, 5000000},
    {500000, 1000000, 3000000, 5000000, 10000000, 0},
};

// Gold of one rune, by tier 1 to 3 and grade 1 to 6.
inline constexpr int kSkillRunePrice[3][6] = {
    {1000, 3000, 7000, 15000, 30000, 500000},
    {10000, 30000, 50000, 70000, 150000, 5000000},
    {100000, 300000, 500000, 700000, 1500000, 0},
};

// Rune counts of the base table scale by grade 1 to 5, and again at tier 2.
inline constexpr float kRuneGradeFactor[5] = {1.0f, 1.0f, 2.0f, 2.5f, 3.5f};
inline constexpr float kRuneTier2Factor[5] = {5.0f, 5.0f, 4.5f, 4.0f, 3.5f};

}  // namespace valuedata
