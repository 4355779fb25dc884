#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>

namespace gameserver {

// One attack on a player, as the defence record lists it.
struct ArenaRecord {
    std::string attacker;
    int attackerWon = 0;  // "whatlose": 1 when the attacker won (the player lost)
    int level = 0;
    int rank = 0;
    int headGear = 0;
    int isNew = 1;
    int attackerIndex = 0;
    // The attacker's server number, a slot the server list offers (read by the World record's
    // revenge); the local record leaves it unread.
    int attackerServer = 0;
};

// A fight of one arena, from the fetch of the opponent to the end report.
struct ArenaFight {
    bool open = false;
    bool entrySpent = false;  // local fights: the ticket use spent an entry
    int opponent = 0;         // user index
    int opponentRank = 0;
};

// A player's two arenas (0 the arena, 1 the pure arena), on this server and across servers.
struct ArenaState {
    static constexpr int kDailyEntries = 5;
    static constexpr int kDailyWorldBuys = 5;
    static constexpr int kRecords = 10;

    std::int64_t day = -1;  // server day of the last daily reset
    std::array<int, 2> rank{};  // 0 until the player is first listed
    std::array<int, 2> best{};
    std::array<int, 2> worldRank{};
    std::array<int, 2> worldScore{};
    std::array<int, 2> entries{kDailyEntries, kDailyEntries};
    std::array<int, 2> buys{};
    std::array<int, 2> worldTickets{kDailyEntries, kDailyEntries};
    std::array<int, 2> worldBuysLeft{kDailyWorldBuys, kDailyWorldBuys};
    std::array<ArenaFight, 2> fight{};
    std::array<ArenaFight, 2> worldFight{};
    // The defence records of the arenas on this server and, apart, across servers.
    std::array<std::deque<ArenaRecord>, 2> records{};
    std::array<std::deque<ArenaRecord>, 2> worldRecords{};
    std::array<int, 2> newRecord{};
};

}  // namespace gameserver
