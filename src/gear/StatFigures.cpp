/*
 * Computes percentages and raised values in single precision and cuts them to whole numbers
 * through wholePart(). The functions keep no state; addSetBonus() alone changes an argument,
 * adding to the caller's totals.
 */
#include "gear/StatFigures.h"

#include <cmath>
#include <limits>

#include "core/Saturate.h"
#include "core/ValueData.h"

// Terms are summed before the cut, so 1.6 + 1.6 gives 3 and not 2. The terms with 6 as third
// argument pass 0 in place of the runes.
StatFigures::Five StatFigures::passivePercents(const ValueData& v, const Five& g, const Five& r, const Five& u) {
    const float hp = v.skillpersentvalue4(g[3], r[3], 2, u[3]) + v.skillpersentvalue4(g[3], r[3], 4, u[3]) +
                     v.skillpersentvalue4(g[3], 0, 6, u[3]);
    const float defence = v.skillpersentvalue5(g[4], r[4], 2, u[4]) + v.skillpersentvalue5(g[4], 0, 6, u[4]);
    const float attack = v.skillpersentvalue5(g[4], r[4], 4, u[4]) + v.skillpersentvalue1(g[0], 0, 6, u[0]);
    const float critical = v.skillpersentvalue2(g[1], 0, 6, u[1]);
    const float speed = v.skillpersentvalue3(g[2], 0, 6, u[2]);
    return {wholePart(hp), wholePart(defence), wholePart(attack), wholePart(critical), wholePart(speed)};
}

void StatFigures::addSetBonus(const ValueData& values, const std::array<int, 4>& codes, Five& totals) {
    for (std::size_t p = 0; p < codes.size(); ++p) {
        const int code = codes[p];
        bool repeat = false;
        for (std::size_t q = 0; q < p; ++q) repeat = repeat || codes[q] == code;
        if (repeat || code == 0) continue;
        // Counting can start at p because earlier slots are known not to hold this code. Codes {7,
        // 7, 0, 3} add specialvalue(7, 2) to entry 1 and specialvalue(3, 1) to entry 4.
        int count = 0;
        for (std::size_t q = p; q < codes.size(); ++q) count += codes[q] == code ? 1 : 0;
        int* row = nullptr;
        if (code >= 1 && code <= 12 && code % 5 == 2) row = &totals[1];
        if (code >= 1 && code <= 12 && code % 5 == 1) row = &totals[2];
        if (code == 4 || code == 19) row = &totals[0];
        if (code >= 1 && code % 5 == 3) row = &totals[4];
        // A code that matches no rule, such as 5, leaves the totals unchanged.
        if (row) *row = Saturate::add(*row, values.specialvalue(code, count));
    }
}

float StatFigures::bonusPercent(int buff, int64_t sum) {
    return (1.f + static_cast<float>(buff) / 100.f) * static_cast<float>(sum);
}

int StatFigures::raised(int value, float percent) {
    const float v = static_cast<float>(value);
    // Percent 20 on 150 gives 2 x 15 + 150 = 180. Regrouping the divisions could round differently
    // and shift the cut result by one.
    return wholePart(percent / 10.f * (v / 10.f) + v);
}

int StatFigures::wholePart(float value) {
    // NaN fails every comparison below and would reach the cast, which is undefined for it and for
    // values outside the int range.
    if (std::isnan(value)) return 0;
    // As a float the int maximum rounds up to 2147483648, so >= is needed to catch that value.
    if (value >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
