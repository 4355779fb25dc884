#pragma once

#include <cstdint>
#include <vector>

namespace gameserver {

// What the reward pages keep of one player: the daily-reward season (both lines' steps, one a day
// of the season as the reward table gives them, 0 not taken, else the code the client wrote) and
// the level pass's last claimed row of each line.
struct RewardState {
    std::int64_t seasonStartDay = -1;  // server day of the first season read
    std::vector<int> normalSteps;
    std::vector<int> specialSteps;
    int passIdx = 0;     // idx of the last claimed free row
    int passBuyIdx = 0;  // idx of the last claimed paid row
};

}  // namespace gameserver
