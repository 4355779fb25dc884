#pragma once

#include <array>
#include <cstdint>

namespace gameserver {

// A player's hell training and dragon raid (index 0 the raid, 1 hell) and gold-mine cycle.
struct DungeonState {
    static constexpr int kDailyEntries = 2;
    static constexpr int kWorldRaidTickets = 2;

    std::int64_t day = -1;  // server day of the last daily reset
    std::array<int, 2> entries{kDailyEntries, kDailyEntries};
    std::array<int, 2> buys{};
    // An entry granted and waiting for the battle's ticket use (a re-sent entry is the same one),
    // then the battle whose end report is still to come.
    std::array<bool, 2> entryGranted{};
    std::array<bool, 2> battleOpen{};
    std::int64_t hellBest = 0;
    double raidBest = 0;
    int raidStage = 1;
    int worldRaidTickets = kWorldRaidTickets;
    int worldRaidBuysLeft = kWorldRaidTickets;
    double worldRaidDamage = 0;
    bool worldRaidOpen = false;

    // The gold mine's cycle running until mineEnd (0 none); its level and experience are the
    // player's goldMineLevel and goldMineExp ("goldmake_levelup").
    std::int64_t mineEnd = 0;
};

}  // namespace gameserver
