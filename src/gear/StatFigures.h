#pragma once

#include <array>
#include <cstdint>

class ValueData;

// The stat formulas that the equipment screen's stat panel and the guild member sheet share:
// the five skill passive percentages, the set bonus of the four set slots, a bonus percentage
// raised by a guild buff and a value raised by its percentage, all in single precision in the
// order the game computes them.
class StatFigures final {
public:
    using Five = std::array<int, 5>;

    // Passive percentages 1 to 5 from each skill's grade, runes fitted and upgrade tier (skills
    // 1 to 5 at index 0 to 4); each sum formed in floats and cut toward zero.
    static Five passivePercents(const ValueData& values, const Five& grades, const Five& runes, const Five& tiers);

    // The set bonus of the codes of slots 1, 2, 3 and 6, added into totals (entries 0, 1, 2 and
    // 4; entry 3 stays). Each distinct code counts once, at its first slot, with the number of
    // slots holding it; an empty slot (0) adds nothing.
    static void addSetBonus(const ValueData& values, const std::array<int, 4>& setCodes, Five& totals);

    // (1 + buff / 100) x sum: the percentage of a stat with its guild buff.
    static float bonusPercent(int buff, int64_t sum);

    // value + (percent / 10) x (value / 10), cut toward zero within the int range.
    static int raised(int value, float percent);

    // A float cut toward zero within the int range (NaN is 0).
    static int wholePart(float value);

    StatFigures() = delete;
};
