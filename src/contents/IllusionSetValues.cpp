/*
 * Works out what a six-slot gear set gives, from its codes and levels, the value tables and the
 * player's other bonuses. compute runs in fixed stages: base values first, then the auxiliary
 * percentages taken from two of those values, then the equal-code bonus, and last the sum that
 * raises the three main stats. Each stage reads what the one before it stored in the object, so
 * the stages can't be swapped. The query methods answer from the results of the last compute.
 */
#include "contents/IllusionSetValues.h"

#include "core/Saturate.h"
#include "core/ValueData.h"
#include "pvp/GearPower.h"

namespace {

// Casting a float outside the int range is undefined in C++, so NaN becomes 0 and both ends are
// clamped before the cast. 2147483520 is the largest float below 2^31.
int truncated(float value) {
    if (!(value == value)) return 0;
    if (value >= 2147483520.f) return Saturate::kIntMax;
    if (value <= -2147483648.f) return Saturate::kIntMin;
    return static_cast<int>(value);
}

// Set bonus kinds 1, 2, 3 and 5 in their four places.
int specialPlace(int kind) {
    switch (kind) {
        case 1: case 2: case 3: return kind - 1;
        case 5: return 3;
        default: return -1;
    }
}

}  // namespace

int IllusionSetValues::auxKindOf(int code) {
    if (code == 0) return 0;
    const int kind = code % 5;
    // The remainder keeps the sign of the code in C++: 10 gives 0 and so kind 5, while -3 gives -3
    // and so kind 2.
    return kind == 0 ? 5 : kind < 0 ? kind + 5 : kind;
}

int IllusionSetValues::aux(int kind) const { return kind >= 1 && kind <= kAuxKinds ? auxPercent[kind - 1] : 0; }

int IllusionSetValues::special(int kind) const {
    const int place = specialPlace(kind);
    return place < 0 ? 0 : specialPercent[static_cast<std::size_t>(place)];
}

float IllusionSetValues::bonus(int stat) const { return stat >= 1 && stat <= kStats ? bonusPercent[stat - 1] : 0.f; }

void IllusionSetValues::addSpecial(int kind, int value) {
    const int place = specialPlace(kind);
    if (place >= 0) specialPercent[static_cast<std::size_t>(place)] = Saturate::add(specialPercent[static_cast<std::size_t>(place)], value);
}

void IllusionSetValues::compute(const ValueData& values, const Input& in) {
    const auto& c = in.codes;
    const auto& l = in.levels;
    setStat[0] = Saturate::add(values.gearvaule1(c[0], l[0]), values.gearvaule5(c[5], l[5]));
    setStat[1] = values.gearvaule2(c[1], l[1]);
    setStat[2] = values.gearvaule3(c[2], l[2]);
    setStat[3] = values.gearvaule4(c[3], l[3]);
    setStat[4] = values.gearvaule4(c[4], l[4]);
    setPower = GearPower::of(c, l);

    auxPercent.fill(0);
    for (int a = 0; a < 2; ++a) {
        const int kind = auxKindOf(c[static_cast<std::size_t>(3 + a)]);
        auxKind[static_cast<std::size_t>(a)] = kind;
        // Both auxiliary slots may be of one kind and then add up: codes 3 and 8 are both kind 3.
        if (kind >= 1) auxPercent[kind - 1] = Saturate::add(auxPercent[kind - 1], setStat[static_cast<std::size_t>(3 + a)]);
    }
    specialFunction(values, in);

    // Whole division: level 50 adds 16 to each of the three sums.
    const int levelShare = in.playerLevel / 3;
    for (int n = 1; n <= kStats; ++n) {
        const float sum = static_cast<float>(in.crystal[n - 1]) + static_cast<float>(special(n)) +
                          static_cast<float>(aux(n)) + static_cast<float>(in.skillBonus[n - 1]) +
                          static_cast<float>(levelShare);
        // The buff is a percentage: 5 makes the factor 1.05.
        bonusPercent[n - 1] = sum * (static_cast<float>(in.guildBuff[n - 1]) / 100.f + 1.f);
    }
    for (int n = 1; n <= kStats; ++n) {
        const float v = static_cast<float>(setStat[n - 1]);
        // Equals v plus bonus percent of v: a value of 200 with a bonus of 30 gives 3 x 20 + 200 =
        // 260. Only the three main stats are raised; the auxiliary values stay as read.
        setStat[n - 1] = truncated((bonusPercent[n - 1] / 10.f) * (v / 10.f) + v);
    }
}

void IllusionSetValues::specialFunction(const ValueData& values, const Input& in) {
    specialPercent.fill(0);
    const int set[4] = {in.codes[0], in.codes[1], in.codes[2], in.codes[5]};
    for (int a = 0; a < 4; ++a) {
        bool counted = false;
        // Handles each distinct code once, at its first place. Codes 7, 7, 3, 7 ask for 7 with a
        // count of 3 and for 3 with a count of 1.
        for (int b = 0; b < a; ++b) counted = counted || set[b] == set[a];
        if (counted) continue;
        int n = 0;
        for (int b = a; b < 4; ++b) n += set[b] == set[a] ? 1 : 0;
        const int c = set[a];
        const int v = values.specialvalue(c, n);
        // The code picks the kind the value counts for: 2, 7 and 12 go to kind 2; 1, 6 and 11 to
        // kind 3; 4 and 19 to kind 1; 3, 8, 13 and so on to kind 5. A value for any other code,
        // such as 17, is dropped.
        if (c >= 1 && c <= 12 && c % 5 == 2) addSpecial(2, v);
        else if (c >= 1 && c <= 12 && c % 5 == 1) addSpecial(3, v);
        else if (c == 4 || c == 19) addSpecial(1, v);
        else if (c >= 1 && c % 5 == 3) addSpecial(5, v);
    }
}
