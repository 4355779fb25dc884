/*
 * Turns the last rank reply, held as doubles in numbered SaveData slots and as names in
 * GameManager, into typed rows. load fills row 0 from the player's own saved data, then rows 1 to
 * 50 from whole reply columns, and last looks for the player among those rows to settle ownRank.
 * Reply numbers pass through recordOf or intOf so that none is cast outside its target's range.
 */
#include "pvp/RankingRows.h"

#include <cmath>
#include <limits>

#include "core/GameManager.h"
#include "core/SaveDataRows.h"
#include "core/SaveData.h"
#include "engine/storage/SettingsStore.h"
#include "pvp/RankingKind.h"

int64_t RankingRows::recordOf(double value) {
    // NaN fails both range tests below and casting it is undefined, so it becomes 0 here.
    if (std::isnan(value)) return 0;
    // 2^63 as a double; anything at or beyond it is pinned to the ends.
    constexpr double kLimit = 9223372036854775808.0;
    if (value >= kLimit) return std::numeric_limits<int64_t>::max();
    if (value <= -kLimit) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

int RankingRows::intOf(double value) {
    if (std::isnan(value)) return 0;
    // 3000000000.0 becomes 2147483647, while -2.9 passes both tests and becomes -2.
    if (value >= 2147483647.0) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

void RankingRows::load(bool world, int kind) {
    SaveData save;
    GameManager* manager = GameManager::getInstance();
    // Slot 7 holds servers in a cross-server reply and records in a local arena one, so `world`
    // switches the arena case off.
    const bool arenaRecord = !world && RankingKind::arena(kind);
    participantCount = intOf(save.getrecrankvalue(6, 0));
    ownRank = intOf(save.getrecrankvalue(4, 0));

    names[0] = engine::SettingsStore::getInstance().getString("savsetmyidchar");
    heads[0] = save.getwhatitemgearing1();
    levels[0] = save.getmainlv();
    records[0] = recordOf(save.getrecrankvalue(arenaRecord ? 8 : 5, 0));
    servers[0] = world ? save.getrealphoneservercnt() : 0;
    userIndexes[0] = save.getrecaccessindex();

    const int me = save.getrecaccessindex();
    const int myServer = save.getrealphoneservercnt();
    // The reply's columns, each read whole.
    constexpr int kEntries = kRows - 1;
    double column[5][kEntries];
    SaveDataRows::getrecrankrow(0, column[0], kEntries);
    SaveDataRows::getrecrankrow(1, column[1], kEntries);
    SaveDataRows::getrecrankrow(2, column[2], kEntries);
    SaveDataRows::getrecrankrow(arenaRecord ? 7 : 3, column[3], kEntries);
    // column[4] stays unset for a local reply, so the loop below reads it under the same test.
    if (world) SaveDataRows::getrecrankrow(7, column[4], kEntries);
    for (int k = 1; k < kRows; ++k) {
        const int entry = k - 1;
        names[k] = manager->rankNames[entry];
        userIndexes[k] = intOf(column[0][entry]);
        heads[k] = intOf(column[1][entry]);
        levels[k] = intOf(column[2][entry]);
        records[k] = recordOf(column[3][entry]);
        servers[k] = world ? intOf(column[4][entry]) : 0;
    }
    for (int k = 1; k < kRows; ++k) {
        // A match at entry 11 sits in row 12 and makes ownRank 12; with no match the value from
        // slot 4 stays.
        if (userIndexes[k] != me) continue;
        if (world && servers[k] != myServer) continue;
        ownRank = k;
    }
}
