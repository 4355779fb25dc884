/*
 * Adds up one skillpowerFunction value per skill, either from the grades, runes and tiers passed
 * in or from those ofPlayer gathers out of SaveData. The sum runs in 64 bits and is brought into
 * int range once, at the end.
 */
#include "pvp/SkillPower.h"

#include <cstdint>

#include "core/SaveData.h"
#include "core/Saturate.h"
#include "core/ValueData.h"

int SkillPower::of(const Values& grades, const Values& runes, const Values& tiers) {
    const ValueData values;
    int64_t sum = 0;
    for (int k = 0; k < kSkills; ++k) {
        sum += values.skillpowerFunction(static_cast<SkillGrade>(grades[k]), runes[k], tiers[k]);
    }
    return Saturate::into(sum);
}

int SkillPower::playerRunes(int skill) {
    const SaveData data;
    int fitted = 0;
    for (int slot = 0; slot < kRuneSlots; ++slot) fitted += data.getskilllunonoff(skill, slot) != 0 ? 1 : 0;
    return fitted;
}

int SkillPower::ofPlayer() {
    const SaveData data;
    Values grades{};
    Values runes{};
    Values tiers{};
    for (int k = 0; k < kSkills; ++k) {
        grades[k] = data.getskilllv(k + 1);
        runes[k] = playerRunes(k + 1);
        // Read with the 0-based index, while the grade and the runes take skill numbers 1 to 5.
        tiers[k] = data.getserverskillupcnt(k);
    }
    return of(grades, runes, tiers);
}
