#pragma once

#include <cstdint>

namespace gameserver {

// What the draw pages keep of one player: the day's lucky-bag draws (on server day bagDay).
struct GachaState {
    std::int64_t bagDay = -1;
    int bagDraws = 0;
};

// The periodic event this server runs (GameServerOptions::periodicEvent): none while uniqueId
// is 0. Times are server seconds; a draw costs `cost` event goods until `rewardDate`.
struct PeriodicEvent {
    int uniqueId = 0;
    std::int64_t startDate = 0;
    std::int64_t endDate = 0;
    std::int64_t rewardDate = 0;
    int cost = 0;
    int gear4Probability = 0;
    int gear5Probability = 0;
    int cri4Per = 0;
    int cri5Per = 0;
};

}  // namespace gameserver
