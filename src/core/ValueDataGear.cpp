/*
 * Derives gear stats and power from one table row per code, plus a growth step for each +level.
 * gearRow checks the code first, and an unknown code answers 0. Sums are made in 64 bits and pass
 * through saturate on their way back to int.
 */
#include <algorithm>

#include "core/ValueData.h"
#include "core/ValueDataGearTables.h"
#include "core/ValueDataSupport.h"

using namespace valuedata;

namespace {

const GearRow* gearRow(int code) {
    return inTable(code, rows(kGear)) ? &kGear[code - 1] : nullptr;
}

int64_t gearHp(int code) {
    // Indexes without a check, so callers must have tested the code with gearRow. Codes 1 to 5
    // share the first star factor, 6 to 10 the second.
    return static_cast<int64_t>(kGear[code - 1].hpBase) * kHpStarFactor[(code - 1) / 5];
}

// t plus one step of t / divisor for each +level.
int raised(int64_t t, int level, int64_t divisor) {
    if (level <= 0) return saturate(t);
    // With t 1000, divisor 10 and level 3, the step is 100 and the result 1300.
    return saturate(t + static_cast<int64_t>(level) * step(t, divisor));
}

}  // namespace

int ValueData::gearvaule1(int code, int level) const {
    if (!gearRow(code)) return 0;
    // HP stops growing at kHpLevelCap; the other stats have no cap here.
    return raised(gearHp(code), std::min(level, kHpLevelCap), 10);
}

int ValueData::gearvaule5(int code, int level) const {
    if (!gearRow(code)) return 0;
    const int64_t v = gearHp(code);
    if (level < 1) return saturate(v / 2);
    // Half the base plus a twentieth of it per level: base 1000 at level 3 gives 500 + 150 = 650,
    // half of what gearvaule1 gives.
    return saturate(v / 2 + std::min(level, kHpLevelCap) * step(v, 20));
}

int ValueData::gearvaule2(int code, int level) const {
    const GearRow* row = gearRow(code);
    return row ? raised(row->defence, level, 10) : 0;
}

int ValueData::gearvaule3(int code, int level) const {
    const GearRow* row = gearRow(code);
    return row ? raised(row->attack, level, 10) : 0;
}

int ValueData::gearvaule4(int code, int level) const {
    const GearRow* row = gearRow(code);
    return row ? raised(row->auxiliary, level, 10) : 0;
}

int ValueData::itempower(int code, int level) const {
    const GearRow* row = gearRow(code);
    // Power grows by a fiftieth per level, more slowly than the stats' tenth.
    return row ? raised(row->power, level, 50) : 0;
}

int ValueData::bojoitempower(int code, int level) const {
    const GearRow* row = gearRow(code);
    return row ? raised(row->auxiliaryPower, level, 50) : 0;
}

int ValueData::specialvalue(int code, int n) const {
    const GearRow* row = gearRow(code);
    if (!row || !inTable(n, rows(row->setBonus))) return 0;
    return row->setBonus[n - 1];
}

int ValueData::specialsecond(int code) const {
    const GearRow* row = gearRow(code);
    return row ? row->passiveSeconds : 0;
}

int ValueData::specialpersentvalue(int code) const {
    const GearRow* row = gearRow(code);
    return row ? row->passiveStrength : 0;
}

int ValueData::upgradeGearNeedDia() const {
    return kGradeUpNeedDia;
}

int ValueData::upgradeGearRewardDia(int level) const {
    // Level 0 is a valid row here, so the range is tested directly and the level is used
    // unshifted.
    if (level < 0 || level >= static_cast<int>(rows(kGradeUpRewardDia))) return 0;
    return kGradeUpRewardDia[level];
}
