#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "RewardRows.h"

namespace gameserver {

class GameWorld;
struct Player;

// Books the rewards drawn from rows of the game's reward table (a tower floor, a daily-reward
// step) into the player's record, every kind the table gives: the two material bags, gold,
// diamonds, experience, stamina and sweep tickets, gear into its list and the book, crystals
// into their lists. All or nothing: what the record cannot take refuses the whole lot.
class RewardBooking final {
public:
    // Empty when every reward can be booked; else why not (a kind no page books, an item the
    // tables do not hold). Gear and crystals join a full list no further, as every grant does.
    static std::string problemOf(const GameWorld& world, const std::vector<RewardEntry>& rewards);
    // Books them; call only when problemOf found none.
    static void book(GameWorld& world, Player& player, const std::vector<RewardEntry>& rewards, std::int64_t now);

    RewardBooking() = delete;
};

}  // namespace gameserver
