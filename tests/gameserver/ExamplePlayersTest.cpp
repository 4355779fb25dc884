// The players the example scripts start from (`--example-player NAME KEY`): each example plants
// a known account for the device key, and every example script under config/ has one.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "ExamplePlayers.h"
#include "GameServer.h"

namespace {

using gameserver::ExamplePlayers;

const char* const kDevice = "e8a3e8a3e8a3e8a3e8a3e8a3e8a3e8a3";
constexpr std::int64_t kNow = 1767225600;

gameserver::GameServerOptions exampleOptions(const std::string& name) {
    gameserver::GameServerOptions options;
    options.serverNumber = 13;
    options.clock = [] { return kNow; };
    options.logSink = [](const std::string&) {};
    options.examplePlayer = name;
    options.examplePlayerDevice = kDevice;
    return options;
}

struct PlayerCase {
    const char* name;
    const char* nickname;
    int level;
    std::size_t others;
};

TEST(ExamplePlayers, EachExamplePlantsAKnownAccountForTheDevice) {
    const PlayerCase cases[] = {
        {"arena", "Rowan", 30, 3},          {"cave", "Rowan", 11, 0},          {"gacha", "Rowan", 2, 0},
        {"goldmine", "Rowan", 30, 0},       {"goldcollect", "Rowan", 30, 0},   {"skill", "Rowan", 10, 0},
        {"ranking", "Rowan", 30, 3},        {"illusion", "Rowan", 50, 0},      {"tower", "Rowan", 20, 0},
        {"towerleave", "Rowan", 20, 0},     {"worldtower", "Rowan", 80, 0},    {"worldraid", "Rowan", 80, 0},
        {"guildhub", "Rowan", 80, 0},
        {"guildbuff", "Rowan", 30, 1},      {"guildbuffworld", "Rowan", 80, 0}, {"guildmanage", "Rowan", 80, 3},
        {"guildmembership", "Rowan", 80, 2}, {"guildjoin", "Sorrel", 35, 3},   {"guildleave", "Rowan", 80, 1},
        {"guildclose", "Rowan", 80, 0},     {"guildwarmaster", "Rowan", 80, 2}, {"guildwar", "Rowan", 80, 3},
        {"worldwar", "Rowan", 80, 0},       {"worldwar2", "Rowan", 80, 0},     {"worldwar3", "Rowan", 80, 0},
    };
    ASSERT_EQ(std::size(cases), ExamplePlayers::examples().size());
    for (const PlayerCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(ExamplePlayers::known(c.name));
        gameserver::GameServer server(exampleOptions(c.name));
        const auto player = server.playerByDeviceKey(kDevice);
        ASSERT_TRUE(player.has_value());
        EXPECT_EQ(player->userIndex, server.exampleCast().player);
        EXPECT_EQ(player->nickname, c.nickname);
        EXPECT_TRUE(player->nicknameMade) << "a returning player, not a new one";
        EXPECT_EQ(player->level, c.level);
        EXPECT_EQ(server.exampleCast().others.size(), c.others);
    }
}

TEST(ExamplePlayers, AnUnknownNamePlantsNothing) {
    EXPECT_FALSE(ExamplePlayers::known("everyroad"));
    EXPECT_FALSE(ExamplePlayers::known(""));
    gameserver::GameServer server(exampleOptions("nowhere"));
    EXPECT_FALSE(server.playerByDeviceKey(kDevice).has_value());
    EXPECT_EQ(server.exampleCast().player, 0);
}

// What the examples that start in the middle of something hold: the gold mine's cycle two and a
// quarter hours in, the gacha's periodic event running, the world war matched with the rival's
// doll at its last point.
TEST(ExamplePlayers, TheExamplesThatStartMidwayHoldWhatTheirRoadsNeed) {
    {
        gameserver::GameServer server(exampleOptions("goldcollect"));
        // A cycle of 12 hours started 8,100 s ago.
        EXPECT_EQ(server.playerByDeviceKey(kDevice)->dungeon.mineEnd, kNow - 8100 + 43200);
    }
    {
        gameserver::GameServerOptions options = exampleOptions("gacha");
        ExamplePlayers::adjustOptions("gacha", options);
        EXPECT_EQ(options.periodicEvent.uniqueId, 13);
        EXPECT_EQ(options.periodicEvent.startDate, kNow - 3600);
        gameserver::GameServerOptions other = exampleOptions("cave");
        ExamplePlayers::adjustOptions("cave", other);
        EXPECT_EQ(other.periodicEvent.uniqueId, 0);
    }
    {
        gameserver::GameServer server(exampleOptions("worldwar2"));
        const gameserver::WorldWarState war = server.worldWar();
        const int guild = server.exampleCast().guilds.at("Iron Oaks");
        const gameserver::WarGuild& mine = war.guilds.at(guild);
        EXPECT_EQ(mine.state, 0) << "matched";
        ASSERT_NE(mine.opponent, 0);
        EXPECT_EQ(war.guilds.at(mine.opponent).dollHpLeft, 1);
        EXPECT_EQ(war.guilds.at(mine.opponent).server, 14) << "a rival of the next server";
        EXPECT_EQ(war.members.at(server.exampleCast().player).tickets, 2);
    }
}

// Every example script under config/ is named by an example (the main road's is a new player's,
// the road through every area's --road-player's).
TEST(ExamplePlayers, EveryExampleScriptHasItsPlayers) {
    const std::filesystem::path config = std::filesystem::path(THORNVEIL_FIXTURES) / ".." / ".." / "config";
    std::set<std::string> named;
    for (const ExamplePlayers::Example& example : ExamplePlayers::examples()) {
        const std::string scripts = example.scripts;
        for (const auto& entry : std::filesystem::directory_iterator(config)) {
            const std::string file = entry.path().filename().string();
            if (scripts.find(file) != std::string::npos) named.insert(file);
        }
    }
    std::set<std::string> scripts;
    for (const auto& entry : std::filesystem::directory_iterator(config)) {
        const std::string file = entry.path().filename().string();
        if (entry.path().extension() == ".script" && file != "mainroad.script" && file != "everyroad.script") {
            scripts.insert(file);
        }
    }
    EXPECT_EQ(named, scripts);
    EXPECT_EQ(scripts.size(), 25u);
}

}  // namespace
