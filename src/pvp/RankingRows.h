#pragma once

#include <cstdint>
#include <string>

// The rows of a ranking list as the rank reply left them (SaveData recrankvalue and
// GameManager::rankNames): row 0 is the player, row k (1 to 50) rank k, entry k - 1 of the reply.
// Read by the ranking list and the all-contents popup alike.
struct RankingRows {
    static constexpr int kRows = 51;

    std::string names[kRows];
    int heads[kRows] = {};
    int levels[kRows] = {};
    int64_t records[kRows] = {};
    int servers[kRows] = {};
    int userIndexes[kRows] = {};
    int ownRank = 0;
    int participantCount = 0;

    // Loads every row. `world`: the cross-server reply (records from slot 3, servers from slot 7);
    // otherwise kinds 1 and 2 take their records from slot 7 (and the player's from slot 8). The
    // player's own row among the fifty overrides "myrank", the last match winning; across servers
    // the row's server must be the player's as well as its user index.
    void load(bool world, int kind);

    // The record of a reply's double, truncated toward zero and kept in range.
    static int64_t recordOf(double value);
    // A reply's double as an int, truncated and kept in range.
    static int intOf(double value);
};
