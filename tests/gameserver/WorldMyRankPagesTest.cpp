#include <gtest/gtest.h>

#include "BootedPlayer.h"

namespace {

using WorldMyRankPages = BootedPlayer;

TEST_F(WorldMyRankPages, TheOwnLineIsTheWorldRankingsWithTheRaidStage) {
    // A second account ahead by level; the player's raid stage 4.
    GameClient other(server.port());
    other.bootNewDevice("device-2", "Rover");
    server.editPlayer(other.userIndex, [](gameserver::Player& p) { p.level = 5; });
    server.editPlayer(1, [](gameserver::Player& p) {
        p.progress[0] = 12;
        p.dungeon.raidStage = 4;
    });
    // The World level list (code 4) ranks by level x 1000 + the next normal stage.
    const GameClient::Reply mine = client.post("worldmyrank", {{"code", "4"}});
    ASSERT_EQ(mine.status, 200) << mine.body;
    EXPECT_EQ(mine.integer(0, "myrank"), 2);
    EXPECT_DOUBLE_EQ(mine.real(0, "myscroe"), 1012.0);
    EXPECT_EQ(mine.integer(0, "raidstage"), 4);
    EXPECT_EQ(other.post("worldmyrank", {{"code", "4"}}).integer(0, "myrank"), 1);
    // A code no World ranking answers, and a request without one.
    EXPECT_EQ(client.post("worldmyrank", {{"code", "99"}}).status, 403);
    EXPECT_EQ(client.post("worldmyrank").status, 400);
}

}  // namespace
