// The gold mine's collect against the loopback server's clock: a whole cycle collects the whole
// yield to the last piece, for every mine level of the game's table at every player level, doubled
// by the monthly gold; and a refused collect never leaves the mine dead.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BootedPlayer.h"
#include "GameTables.h"
#include "core/GoldMakeLevelManager.h"
#include "core/ObjGoldMakeLevel.h"

using gameserver::Player;

namespace {

constexpr int kCycleSeconds = 43200;
constexpr int kTopPlayerLevel = 100;

class GoldMineCollect : public BootedPlayer {
protected:
    GameClient::Reply mine(long long gold) { return client.post("goldmake3", {{"client_gold", std::to_string(gold)}}); }

    // The mine levels of the game's own level table.
    static std::vector<int> mineLevels() {
        std::string fault;
        const auto tables = gameserver::GameTables::read(gameserver::GameTables::builtInFolder(), {},
                                                         gameserver::GameServerOptions().tableKey, fault);
        std::vector<int> levels;
        if (!tables) return levels;
        for (const ObjGoldMakeLevel* row : tables->goldMine().getLevelArray()) levels.push_back(row->nLevel);
        return levels;
    }
};

TEST_F(GoldMineCollect, AWholeCycleCollectsTheWholeYieldOfEveryLevelPair) {
    const std::vector<int> levels = mineLevels();
    ASSERT_FALSE(levels.empty()) << "the mine's level table";
    int refused = 0;
    for (const bool monthlyGold : {false, true}) {
        for (const int mineLevel : levels) {
            for (int level = 1; level <= kTopPlayerLevel; ++level) {
                server.editPlayer(1, [&](Player& p) {
                    p.level = level;
                    p.goldMineLevel = mineLevel;
                    p.gold = 0;
                    p.shop.monthlyGoldUntil = monthlyGold ? now + 2 * kCycleSeconds : 0;
                });
                ASSERT_EQ(mine(0).integer(0, "return"), 1) << "a cycle started";
                now += kCycleSeconds;
                // What the mine's screen tells: (10 x mine level + 2000) x player level a cycle.
                const long long whole = (10LL * mineLevel + 2000) * level * (monthlyGold ? 2 : 1);
                const GameClient::Reply collected = mine(whole);
                if (collected.integer(0, "return") != 1) {
                    ++refused;
                    ADD_FAILURE() << "mine " << mineLevel << ", level " << level << (monthlyGold ? ", monthly gold" : "")
                                  << ": " << server.requests().back().refusal;
                    server.editPlayer(1, [](Player& p) { p.dungeon.mineEnd = 0; });
                    continue;
                }
                EXPECT_EQ(collected.real(0, "result_gold"), static_cast<double>(whole));
            }
        }
    }
    EXPECT_EQ(refused, 0);
}

// A collect the server refuses (one piece of gold more than the cycle made) changes nothing: the
// same cycle collects its whole yield after, and a new one starts.
TEST_F(GoldMineCollect, ARefusedCollectLeavesTheCycleToCollect) {
    server.editPlayer(1, [](Player& p) {
        p.level = 2;
        p.goldMineLevel = 2;
        p.gold = 0;
    });
    ASSERT_EQ(mine(0).integer(0, "return"), 1);
    now += kCycleSeconds;
    EXPECT_EQ(mine(4041).integer(0, "return"), 0);
    EXPECT_EQ(mine(0).integer(0, "return"), 0) << "the cycle still runs";
    EXPECT_EQ(mine(4040).integer(0, "return"), 1);
    EXPECT_EQ(server.player(1)->gold, 4040.0);
    EXPECT_EQ(mine(0).integer(0, "return"), 1) << "the mine starts again";
}

}  // namespace
