#pragma once

#include <array>
#include <cstdint>

namespace gameserver {

// A player's illusion trial (IllusionPages): the day's entries, the best step, and the run that
// an entry opened with its six packed offers, until its end is reported.
struct IllusionState {
    std::int64_t day = -1;  // server day of the last daily reset
    int entriesUsed = 0;
    int best = 0;
    bool runOpen = false;
    std::array<int, 6> offers{};
};

}  // namespace gameserver
