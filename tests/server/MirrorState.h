#pragma once

#include <cstdint>

namespace gameserver {

// A player's mirror battle (MirrorPages): the day's entries and buys, the entry granted and
// waiting for its battle, and the battle whose won end may still be reported.
struct MirrorState {
    static constexpr int kDailyEntries = 2;

    std::int64_t day = -1;  // server day of the last daily reset
    int entries = kDailyEntries;
    int buys = 0;
    bool entryGranted = false;
    bool battleOpen = false;
    int wins = 0;  // won battles reported
};

}  // namespace gameserver
