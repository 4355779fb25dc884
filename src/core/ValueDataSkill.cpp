/*
 * Computes skill percents, combat power, upgrade needs, prices and rune counts from skill, grade,
 * rune and tier numbers that start at 1. The base value comes from a table or a linear formula,
 * then tier 2 or 3 enlarges it or selects another row. Percents, power and rune steps treat any
 * other tier as tier 1, while the price and level lookups answer 0 for it.
 */
#include <cmath>

#include "core/ValueData.h"
#include "core/ValueDataRuneTables.h"
#include "core/ValueDataSkillTables.h"
#include "core/ValueDataSupport.h"

using namespace valuedata;

namespace {

constexpr int kTiers = 3;

// A higher tier adds the whole (tier 3) or half (tier 2) of the truncated value.
float withTier(float p, int u) {
    if (u == 3) return static_cast<float>(p + std::trunc(static_cast<double>(p)));
    // Only the added part loses its fraction: 10.5 becomes 15.5 here and 20.5 at tier 3.
    if (u == 2) return static_cast<float>(p + std::trunc(p * 0.5));
    return p;
}

}  // namespace

// The skill number indexes the tables directly and must be 1 to 5, as the wrappers below pass it.
// Skill 1, grade 3, two runes, effect 1 gives 18 x 3 + 3 x 2 + 92 = 152, and 228 at tier 2. An
// effect the grade has not reached stays 0.
float ValueData::skillpersent(int skill, int g, int r, int t, int u) const {
    float p = 0.0f;
    if (inTable(t, rows(kSkillEffect[0]))) {
        if (g >= t) {
            const SkillEffect& e = kSkillEffect[skill - 1][t - 1];
            p = static_cast<float>(e.perGrade * (static_cast<double>(g) - e.gradeOffset) + e.perRune * r + e.base);
        }
    } else if (t == kSkillLastGrade && g == kSkillLastGrade) {
        p = static_cast<float>(kSkillEffect6[skill - 1]);
    }
    return withTier(p, u);
}

float ValueData::skillpersentvalue1(int g, int r, int t, int u) const { return skillpersent(1, g, r, t, u); }
float ValueData::skillpersentvalue2(int g, int r, int t, int u) const { return skillpersent(2, g, r, t, u); }
float ValueData::skillpersentvalue3(int g, int r, int t, int u) const { return skillpersent(3, g, r, t, u); }
float ValueData::skillpersentvalue4(int g, int r, int t, int u) const { return skillpersent(4, g, r, t, u); }
float ValueData::skillpersentvalue5(int g, int r, int t, int u) const { return skillpersent(5, g, r, t, u); }

int ValueData::skillpowerFunction(SkillGrade g, int r, int u) const {
    if (!inTable(g, rows(kSkillPower))) return 0;
    const SkillPower& p = kSkillPower[g - 1];
    const int64_t v = p.base + static_cast<int64_t>(p.perRune) * r;
    if (u == 3) return saturate(v * 2);
    // Integer half, rounded toward zero: grade 2 with three runes is 250, so 375.
    if (u == 2) return saturate(v + v / 2);
    return saturate(v);
}

float ValueData::skillupgradeanivalue(SkillType s, SkillGrade g, int i, int u) const {
    if (!inTable(s, rows(kRuneStep))) return 0.0f;
    const int entries = static_cast<int>(rows(kRuneStep[0]));
    if (i < 0 || i > entries) return 0.0f;
    const bool power = i == entries;
    const float v = power ? static_cast<float>(kRuneStepPowerPerGrade * static_cast<double>(g)) : kRuneStep[s - 1][i];
    // The power entry lies one past the table's columns, so it must be ruled out before the flag
    // is read.
    if (u == 3) return (!power && kRuneStepKeptAtTier3[s - 1][i]) ? v : v * 2.0f;
    if (u == 2) return static_cast<float>(v * 1.5);
    return v;
}

int ValueData::skillupgradelvvalue(SkillType s, int g, int u) const {
    if (!inTable(s, rows(kSkillUpLevel)) || !inTable(u, kTiers) || !inTable(g, rows(kSkillUpLevel[0][0]))) return 0;
    // Tiers 2 and 3 share the second row.
    return kSkillUpLevel[s - 1][u == 1 ? 0 : 1][g - 1];
}

int ValueData::getSkillLvUpPrice(SkillGrade g, int u) const {
    if (!inTable(u, rows(kSkillLvUpPrice)) || !inTable(g, rows(kSkillLvUpPrice[0]))) return 0;
    return kSkillLvUpPrice[u - 1][g - 1];
}

int ValueData::getSkillUpgradePrice(SkillGrade g, int u) const {
    if (!inTable(u, rows(kSkillRunePrice)) || !inTable(g, rows(kSkillRunePrice[0]))) return 0;
    return kSkillRunePrice[u - 1][g - 1];
}

ValueData::sLunValue ValueData::lunvalue(SkillType s, SkillGrade g, int slot, int u) const {
    sLunValue result;
    if (!inTable(s, rows(kRuneBase)) || !inTable(g, rows(kRuneBase[0])) || !inTable(slot, rows(kRuneBase[0][0]))) {
        return result;
    }
    const bool tier3 = u == 3;
    const RunePlace* places = tier3 ? kRuneTier3[s - 1][g - 1][slot - 1] : kRuneBase[s - 1][g - 1][slot - 1];
    for (int k = 0; k < 6; ++k) {
        result.kind[k] = places[k].kind;
        int count = places[k].count;
        if (!tier3) {
            // Truncated after each factor, so the order matters: 3 runes at grade 4 become 7, then
            // 28 at tier 2, not 30. Tier 3 counts are used as its own table gives them.
            count = static_cast<int>(static_cast<float>(count) * kRuneGradeFactor[g - 1]);
            if (u == 2) count = static_cast<int>(static_cast<float>(count) * kRuneTier2Factor[g - 1]);
        }
        result.count[k] = count;
    }
    return result;
}
