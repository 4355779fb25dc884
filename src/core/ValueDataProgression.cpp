/*
 * Answers level, VIP and daily-content lookups from fixed balance tables, using no member state.
 * Numbers outside a table get a fallback instead of a read, and the formulas run in 64 bits before
 * being clamped to int.
 */
#include "core/ValueData.h"
#include "core/ValueDataProgressionTables.h"
#include "core/ValueDataSupport.h"

using namespace valuedata;

int ValueData::xpfullvalueFunction(int level) const {
    if (level >= 0 && level < static_cast<int>(rows(kXpFull))) return kXpFull[level];
    // Continues the table without a jump: level 25 reads 600 there, level 26 gives 630 here.
    return saturate(30 * static_cast<int64_t>(level) - 150);
}

int ValueData::todaycontentsprice(ContentsType type, int n) const {
    if (!inTable(type, rows(kContentsPrice))) return kContentsPriceOther;
    const ContentsPrice& p = kContentsPrice[type - 1];
    return saturate(p.base + static_cast<int64_t>(p.perBuy) * n);
}

// Mode 1 answers the level, mode 2 the points where the next one begins: 6000 points give 2 and
// 10000.
int ValueData::vipcntFunction(int points, int mode) const {
    if (mode != 1 && mode != 2) return 0;
    if (points < 0) return 0;
    int level = 0;
    const int top = static_cast<int>(rows(kVipPoints)) - 1;
    while (level < top && points >= kVipPoints[level + 1]) ++level;
    if (mode == 1) return level;
    return level == top ? kVipTopTarget : kVipPoints[level + 1];
}

int ValueData::vipaddbuycnt(int level, ContentsType type) const {
    if (!inTable(type, rows(kVipAddBuy))) return 0;
    if (level < 0 || level >= static_cast<int>(rows(kVipAddBuy[0]))) return 0;
    return kVipAddBuy[type - 1][level];
}

int ValueData::contentsbonginlv(int content) const {
    if (!inTable(content, rows(kContentsOpenLevel))) return 0;
    // Contents 3 and 4 hold 0 too, the same answer as an unknown content.
    return kContentsOpenLevel[content - 1];
}

int ValueData::getGoldChulsucValue(int level) const {
    return saturate(5000 * static_cast<int64_t>(level) + 5000);
}

int ValueData::getSotangChulsucValue(int level) const {
    return saturate(10 * static_cast<int64_t>(level) + 10);
}
