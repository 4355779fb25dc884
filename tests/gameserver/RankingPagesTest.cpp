// The rankings of the contents beside the arenas on the loopback server, and the cross-server
// sheet of a player they list.
#include <gtest/gtest.h>

#include "GameClient.h"
#include "GameServer.h"
#include "SeededServer.h"

using gameserver::GameServer;
using gameserver::Player;

namespace {

// Four accounts with known levels and stages, three made on the server and one booted as a device,
// so that each list has one fixed order.
class RankingPages : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(started);
        const char* names[3] = {"Alder", "Briar", "Cobalt"};
        for (int i = 0; i < 3; ++i) {
            rivals[i] = server.makePlayer("rival-" + std::to_string(i), [&](Player& p) {
                p.nickname = names[i];
                // A record is level times 1000 plus progress[0]: Alder's 31 and 7 make 31,007.
                p.level = 31 + i;
                p.progress[0] = 7;
                p.equipped[0] = 11 + i;
            });
        }
        // The rivals exist before the device boots, so the player's number is read from
        // client.userIndex and not taken to be 1.
        client.bootNewDevice("device-ranking");
        client.fullLoad();
        server.editPlayer(client.userIndex, [](Player& p) {
            // Level with Briar but two stages further, so the player's second place depends on
            // progress counting in the record.
            p.level = 32;
            p.progress[0] = 9;
        });
    }
    void TearDown() override { server.stop(); }

    GameServer server{gameserver_test::seeded(42)};
    // Members are initialised in this order: the server must have started before the client below
    // asks for its port.
    bool started = server.start();
    GameClient client{server.port()};
    int rivals[3] = {};
};

// Records: Alder 31,007, Briar 32,007, Cobalt 33,007, the player 32,009. (The tower's lists 8
// and 9 rank the best floor: TowerPagesTest.)
TEST_F(RankingPages, OtherContentsRankEveryAccountByLevelAndProgress) {
    for (const char* code : {"1", "2", "3", "6", "7"}) {
        SCOPED_TRACE(code);
        const auto ranks = client.post("rank", {{"code", code}});
        EXPECT_EQ(ranks.integer(0, "return"), 1);
        EXPECT_EQ(ranks.text(0, "id0"), "Cobalt");
        EXPECT_EQ(ranks.integer(1, "index0"), rivals[2]);
        // List keys count from 0 and myrank from 1, so index1 and a myrank of 2 are the same
        // account.
        EXPECT_EQ(ranks.integer(1, "index1"), client.userIndex);
        // Cobalt's equipped[0], 11 + 2. The third entry, lv2, is Briar at level 32.
        EXPECT_EQ(ranks.integer(2, "head0"), 13);
        EXPECT_EQ(ranks.integer(3, "lv2"), 32);
        EXPECT_EQ(ranks.real(4, "record0"), 33007.0);
        EXPECT_EQ(ranks.real(4, "record3"), 31007.0);
        EXPECT_EQ(ranks.integer(5, "myrank"), 2);
        EXPECT_EQ(ranks.real(6, "myrecord"), 32009.0);
        EXPECT_EQ(ranks.integer(7, "count"), 4);
    }
    // A code without a list is answered with status-like verdict 10000 in the return field, on
    // both ranking pages.
    EXPECT_EQ(client.post("rank", {{"code", "10"}}).integer(0, "return"), 10000);
}

TEST_F(RankingPages, CrossServerListsCarryTheServerAndOpenTheSheet) {
    const auto ranks = client.post("worldrank", {{"code", "4"}});
    EXPECT_EQ(ranks.integer(0, "return"), 1);
    // This reply has the server numbers in row 4, where the rank page has its records.
    EXPECT_EQ(ranks.integer(4, "serverid0"), 1);
    EXPECT_EQ(ranks.integer(5, "myrank"), 2);
    EXPECT_EQ(client.post("worldrank", {{"code", "10"}}).integer(0, "return"), 10000);
    // The sheet is asked for by server number and index together, the pair a cross-server list
    // gives. Alder's level 31 and equipped[0] of 11 show that the right player was opened.
    const auto sheet = client.post(
        "worldcontentuse",
        {{"code", "4"}, {"sangde_server", "1"}, {"sangde_index", std::to_string(rivals[0])}, {"revs", "0"}});
    EXPECT_EQ(sheet.integer(0, "return"), 1);
    EXPECT_EQ(sheet.integer(0, "lv"), 31);
    EXPECT_EQ(sheet.integer(7, "sangdegear0"), 11);
}

}  // namespace
