#pragma once

#include <cstdint>

namespace gameserver {

// The rewarded videos of one kind of one player (the equipment video, the daily video): how many
// were rewarded on the server day `day`, and the server time from which the next one is rewarded.
struct VideoState {
    std::int64_t day = -1;
    int taken = 0;
    std::int64_t nextAt = 0;
};

}  // namespace gameserver
