#pragma once

#include <string>

namespace gameserver {

class GameWorld;

// The seeded player of the road through every area of the town (the server's
// `GameServerOptions::roadPlayerDevice`, `--road-player KEY`): an account for that device key
// far enough on for every area to open, with the gold, diamonds, tickets, materials, new book
// entries, reservation and rewards each area spends, and three other accounts to meet in the
// arenas and the rankings. The same key always gives the same accounts.
class RoadPlayerSeed final {
public:
    static constexpr const char* kNickname = "Wayfarer";
    static constexpr int kRivals = 3;

    // Plants the rivals, then the player; answers the player's user index.
    static int plant(GameWorld& world, const std::string& deviceKey);
};

}  // namespace gameserver
