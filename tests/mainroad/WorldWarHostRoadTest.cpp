// The world guild war end to end: the host program plays the master of a guild against the
// loopback game server over real HTTP. The first road goes through the World town's gate into the
// world-guild town, is matched at the versus house, attacks the matched guild's doll in a doll
// battle and sees the summary; the guild's members then wear the doll down to its last point, and
// the second road's battle brings it down, after which the world-guild town shows the won war once.
// A third road opens my guild's panel in the world-guild town, its guardian doll, changes the doll
// and renames it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameServer.h"
#include "GuildState.h"
#include "HostRun.h"
#include "WorldWarState.h"

namespace {

using mainroad_test::HostRun;

const char* const kDevice = "5eedd011d011d0115eedd011d011d011";
constexpr int kGuild = 41;

class WorldWarHostRoad : public ::testing::Test {
protected:
    void TearDown() override {
        if (server) server->stop();
    }

    // The example's players on a new server: the master of "Iron Oaks" (kGuild), a returning
    // player of level 80. Answers the master's user index.
    int start(const char* example) {
        server = std::make_unique<gameserver::GameServer>(mainroad_test::exampleServerOptions(example, kDevice));
        EXPECT_TRUE(server->start());
        EXPECT_EQ(server->exampleCast().guilds.at("Iron Oaks"), kGuild);
        return server->exampleCast().player;
    }

    // One road of the host on a new device; every page it asked for answered.
    void play(const std::string& script) {
        HostRun host(server->port(), {"--script", mainroad_test::sourceDir() + "/config/" + script});
        mainroad_test::writeDeviceId(host, kDevice);
        ASSERT_TRUE(host.run()) << "the host did not end in time";
        ASSERT_EQ(host.exitCode(), 0) << host.errors() << host.output();
        EXPECT_EQ(host.unknownResourceLines(), std::vector<std::string>{});
        scenes = host.scenes();
    }

    // The war's and the world guild ranking's pages asked for from a request on, each with its refusal when it had one.
    std::vector<std::string> warPages(std::size_t from) const {
        std::vector<std::string> out;
        const auto requests = server->requests();
        for (std::size_t i = from; i < requests.size(); ++i) {
            const gameserver::RequestRecord& r = requests[i];
            EXPECT_EQ(r.status, 200) << r.path;
            const bool war = r.path.rfind("/wroldguild", 0) == 0;
            if (!war && r.path.rfind("/worldguild", 0) != 0) continue;
            if (war) {
                EXPECT_EQ(r.param("guild_index"), std::to_string(kGuild)) << r.path;
            }
            out.push_back(r.path.substr(1, r.path.size() - 5) + (r.refusal.empty() ? "" : " refused: " + r.refusal));
        }
        return out;
    }

    // The outcome and the seconds left that the last war's end (163) reported.
    std::string lastEnd() const {
        std::string out;
        for (const gameserver::RequestRecord& r : server->requests()) {
            if (r.path == "/wroldguildend.php") out = "win " + r.param("win") + ", vstime " + r.param("vstime");
        }
        return out;
    }

    std::unique_ptr<gameserver::GameServer> server;
    std::vector<std::string> scenes;
};

TEST_F(WorldWarHostRoad, AGuildIsMatchedFightsTheRivalsDollAndSeesItsWonWarOnce) {
    const int user = start("worldwar");

    play("worldwarroad.script");
    const std::vector<std::string> firstScenes = {"ServerChoosePopup", "LogoScene", "IntroScene", "MainScene",  "GuildScene",
                                                  "GuildScene", "BattleScene", "GuildScene", "GuildScene"};
    EXPECT_EQ(scenes, firstScenes);
    const std::vector<std::string> firstPages = {"wroldguildstatecheck", "worldguildrank", "wroldguildvs",
                                                 "wroldguildmatching",   "wroldguildvs",   "wroldguildstart",
                                                 "wroldguildend"};
    EXPECT_EQ(warPages(0), firstPages);

    // Matched with a rival of the next server; one ticket spent, the battle's points and damage kept.
    gameserver::WorldWarState war = server->worldWar();
    const gameserver::WarGuild& mine = war.guilds.at(kGuild);
    EXPECT_EQ(mine.state, 0);
    ASSERT_NE(mine.opponent, 0);
    const gameserver::WarGuild& rival = war.guilds.at(mine.opponent);
    EXPECT_EQ(rival.server, mainroad_test::kServerNumber + 1);
    const gameserver::WarMember& me = war.members.at(user);
    EXPECT_EQ(me.tickets, 2);
    EXPECT_FALSE(me.battleOpen);
    // The battle ran out of time with the doll standing: lost, no second left, 10 points.
    EXPECT_EQ(lastEnd(), "win 2, vstime 0");
    EXPECT_EQ(me.points, 10);
    EXPECT_GT(me.damage, 0);
    EXPECT_EQ(mine.score, me.damage);
    EXPECT_EQ(rival.dollHpLeft, 200000 - me.damage);
    const int firstPoints = me.points;
    const std::int64_t firstDamage = me.damage;

    // The guild's other members bring the rival's doll down to its last point.
    const int rivalIndex = mine.opponent;
    server->editWorld([](gameserver::GameWorld& world) {
        gameserver::ExamplePlayers::leaveRivalDollOnItsLastPoint(world, kGuild);
    });
    const std::size_t before = server->requests().size();

    play("worldwarroad2.script");
    const std::vector<std::string> secondScenes = {"ServerChoosePopup", "LogoScene",  "IntroScene",  "MainScene",  "GuildScene", "GuildScene",
                                                   "BattleScene", "GuildScene", "GuildScene", "GuildScene", "GuildScene"};
    EXPECT_EQ(scenes, secondScenes);
    const std::vector<std::string> secondPages = {"wroldguildstatecheck", "wroldguildvs", "wroldguildstart",
                                                  "wroldguildend", "wroldguildstatecheck"};
    EXPECT_EQ(warPages(before), secondPages);

    // The doll fell to the won battle (30 points); the won war's 100 points came with its result,
    // which was shown once: the guild waits for its next match.
    const std::string won = lastEnd();
    EXPECT_EQ(won.rfind("win 1, vstime ", 0), 0u) << won;
    EXPECT_NE(won, "win 1, vstime 0") << "the doll fell before the time ran out";
    war = server->worldWar();
    EXPECT_EQ(war.guilds.at(kGuild).state, 2);
    EXPECT_EQ(war.guilds.at(kGuild).resultWin, 0);
    EXPECT_EQ(war.guilds.at(rivalIndex).dollHpLeft, 0);
    EXPECT_EQ(war.guilds.at(rivalIndex).resultWin, 2);
    EXPECT_EQ(war.members.at(user).tickets, 1);
    EXPECT_EQ(war.members.at(user).damage, firstDamage + 1);
    EXPECT_EQ(war.members.at(user).points, firstPoints + 30 + 100);
}

TEST_F(WorldWarHostRoad, TheMasterChangesAndRenamesTheGuardianDollFromTheGuildsPanel) {
    // With 500 diamonds: the name entry asks for 300 on the device; the doll's first name is free.
    const int user = start("worldwar3");

    play("worldwarroad3.script");
    const std::vector<std::string> expectedScenes = {"ServerChoosePopup", "LogoScene", "IntroScene", "MainScene", "GuildScene",
                                                     "GuildScene"};
    EXPECT_EQ(scenes, expectedScenes);
    // The panel's doll button reads the doll, the change sends its choice and the panel reads the
    // new doll itself, the rename sends the name.
    std::vector<std::string> pages;
    std::string chosen;
    for (const gameserver::RequestRecord& r : server->requests()) {
        EXPECT_EQ(r.status, 200) << r.path;
        if (!mainroad_test::isNewDevicesFirstNickname(r)) {
            EXPECT_EQ(r.refusal, "") << r.path;
        }
        if (r.path.rfind("/worldguilddoll", 0) != 0) continue;
        pages.push_back(r.path);
        if (r.path == "/worldguilddollchange.php") chosen = r.param("sel");
    }
    const std::vector<std::string> expectedPages = {"/worldguilddollenter.php", "/worldguilddollenter.php",
                                                    "/worldguilddollchange.php", "/worldguilddollenter.php",
                                                    "/worldguilddollname.php"};
    EXPECT_EQ(pages, expectedPages);
    const gameserver::WarDoll doll = server->worldWar().guilds.at(kGuild).doll;
    EXPECT_EQ(std::to_string(doll.index), chosen);
    EXPECT_NE(doll.index, 1);
    EXPECT_EQ(doll.name, "Moonward");
    EXPECT_TRUE(doll.renamed);
    EXPECT_EQ(server->player(user)->diamonds, 500);
}

}  // namespace
