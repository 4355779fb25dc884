/*
 * Looks up enhancement rates, stones and refunds by gear code, where each run of five codes is one
 * star. Codes and targets count from 1, but the rate table starts at +level 0.
 */
#include "core/ValueData.h"
#include "core/ValueDataEnhanceTables.h"
#include "core/ValueDataSupport.h"

using namespace valuedata;

namespace {

constexpr int kCodes = 35;
constexpr int kAuxiliaryCategory = 4;

const StoneSteps& stoneSteps(int category, int code) {
    // Codes 1 to 5 give index 0 and 21 to 25 give 4.
    if (code <= 25) return kStonesByStar[(code - 1) / 5];
    if (code <= 30) {
        const bool* listA = category == kAuxiliaryCategory ? kStonesListAAuxiliary : kStonesListAOther;
        // Code 28 reads entry 2: list A for category 4, list B for the others.
        return listA[code - 26] ? kStonesListA : kStonesListB;
    }
    return kStonesStar7;
}

}  // namespace

int ValueData::ganghwarandvalue(int level) const {
    if (level < 0 || level >= static_cast<int>(rows(kEnhanceRate))) return 0;
    return kEnhanceRate[level];
}

int ValueData::getGanghwaStoneNeddCount(int code, int target) const {
    if (!inTable(code, kCodes) || !inTable(target, rows(kStoneSlots[0]))) return 0;
    return kStoneSlots[(code - 1) / 5][target - 1];
}

int ValueData::ganghwastonevalue(int category, int code, int target, int slot) const {
    if (!inTable(code, kCodes) || !inTable(target, rows(kStonesStar7)) || !inTable(slot, rows(kStonesStar7[0]))) {
        return 0;
    }
    return stoneSteps(category, code)[target - 1][slot - 1];
}

int ValueData::ganghwaminusdiavalue(int star, int level) const {
    if (!inTable(star, rows(kLowerRefund))) return 0;
    // Widened before multiplying so that a large level cannot overflow int.
    return saturate(static_cast<int64_t>(kLowerRefund[star - 1]) * level);
}
