#pragma once

#include <cstdint>

namespace gameserver {

// A player's World top tower (WorldTowerPages): the day's entries and buys, the best damage of a
// run and whether a run was entered and not yet reported.
struct WorldTowerState {
    static constexpr int kDailyEntries = 2;
    static constexpr int kDailyBuys = 5;

    std::int64_t day = -1;  // server day of the counts
    int entries = kDailyEntries;
    int buysLeft = kDailyBuys;
    std::int64_t best = 0;
};

}  // namespace gameserver
