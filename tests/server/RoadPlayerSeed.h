#pragma once

#include <string>

namespace gameserver {

class GameWorld;

// The seeded player of the road through every area of the town (the server's
// `GameServerOptions::roadPlayerDevice`, `--road-player KEY`): an account for that device key
// far enough on for every area to open, with the gold, diamonds, tickets, materials, new book
// entries, reservation and rewards each area spends, three other accounts to meet in the arenas
// and the rankings (one of them in the defence record of each of the local and the World arena,
// the World row naming this server), and two guilds of theirs, the player a member of one. The
// same key always gives the same accounts.
class RoadPlayerSeed final {
public:
    static constexpr const char* kNickname = "Wayfarer";
    static constexpr int kRivals = 3;
    // The guild the player is a member of, and joins again on the road.
    static constexpr const char* kGuildName = "Hearth";

    // Plants the rivals, then the player; answers the player's user index.
    static int plant(GameWorld& world, const std::string& deviceKey);
};

}  // namespace gameserver
