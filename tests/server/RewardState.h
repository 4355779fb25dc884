#pragma once

#include <cstdint>
#include <vector>

namespace gameserver {

// What the reward pages keep of one player: the daily-reward season (both lines' steps, 0 not
// taken, else the code the client wrote) and the level pass's last claimed row of each line.
struct RewardState {
    static constexpr int kSeasonDays = 28;

    std::int64_t seasonStartDay = -1;  // server day of the first season read
    std::vector<int> normalSteps = std::vector<int>(kSeasonDays, 0);
    std::vector<int> specialSteps = std::vector<int>(kSeasonDays, 0);
    int passIdx = 0;     // idx of the last claimed free row
    int passBuyIdx = 0;  // idx of the last claimed paid row
};

}  // namespace gameserver
