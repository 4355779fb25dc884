// The guild's economy end to end: the host program plays a member of a guild (in it for two days,
// with 50,000 gold) into the guild town, opens my guild's panel and its buff screen, gives 1,000
// gold to a buff, which raises the guild to level 2, and spends the donation's ten points in the
// guild shop on five stamina tickets; and the master of a guild of the world guild war, who raises
// the guardian doll's HP from the guild's pool, gives gold to the pool and spends world-guild
// points in the world guild shop; against the loopback game server over real HTTP.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GameServer.h"
#include "HostRun.h"

namespace {

using mainroad_test::HostRun;

const char* const kDevice = "b0ffb0ffb0ffb0ffb0ffb0ffb0ffb0ff";
constexpr int kGuild = 1207;

class GuildBuffHostRoad : public ::testing::Test {
protected:
    void TearDown() override {
        if (server) server->stop();
    }

    // The example's players on a new server: Rowan, of a guild "Tide" (kGuild).
    void start(const char* example) {
        server = std::make_unique<gameserver::GameServer>(mainroad_test::exampleServerOptions(example, kDevice));
        ASSERT_TRUE(server->start());
        ASSERT_EQ(server->exampleCast().guilds.at("Tide"), kGuild);
    }

    // One road of the host through these scenes, on a new device; every page it asked for answered.
    void play(const std::string& script, const std::vector<std::string>& scenes) {
        HostRun host(server->port(), {"--script", mainroad_test::sourceDir() + "/config/" + script});
        mainroad_test::writeDeviceId(host, kDevice);
        ASSERT_TRUE(host.run()) << "the host did not end in time";
        ASSERT_EQ(host.exitCode(), 0) << host.errors() << host.output();
        EXPECT_EQ(host.scenes(), scenes) << host.output();
        EXPECT_EQ(host.unknownResourceLines(), std::vector<std::string>{});
        requests = server->requests();
        for (const gameserver::RequestRecord& r : requests) {
            EXPECT_EQ(r.status, 200) << r.method << " " << r.path << ": " << r.refusal;
        }
    }
    // The requests to the pages named, in order, each as its name and the parameter named beside
    // it ("donation_gold=1000"), or the name alone.
    std::vector<std::string> sent(const std::map<std::string, std::vector<std::string>>& pages) const {
        std::vector<std::string> out;
        for (const gameserver::RequestRecord& r : requests) {
            const std::string name = r.path.substr(1, r.path.size() - 5);
            const auto page = pages.find(name);
            if (page == pages.end()) continue;
            std::string line = name;
            for (const std::string& key : page->second) line += " " + key + "=" + r.param(key);
            out.push_back(line);
        }
        return out;
    }

    std::unique_ptr<gameserver::GameServer> server;
    std::vector<gameserver::RequestRecord> requests;
};

// A member of two days (Maple the master of ten) with 50,000 gold.
TEST_F(GuildBuffHostRoad, AMemberDonatesRaisesTheGuildLevelAndBuysWithThePoints) {
    start("guildbuff");
    const int player = server->exampleCast().player;

    play("guildbuffroad.script",
         {"ServerChoosePopup", "LogoScene", "IntroScene", "MainScene", "GuildScene", "GuildShopScene", "GuildScene", "MainScene"});
    // The panel after the membership read and my guild's card; the donation after the server's
    // time, from the front-most row (the third buff); the shop after the membership read and the
    // server's time again, its first row the stamina tickets.
    const std::vector<std::string> expected = {"guilduserindexcode",
                                               "guilduserindexcode",
                                               "guildmyguildvalue2",
                                               "current_servertime",
                                               "guild_donationgold donation_gold=1000 buff_id=3",
                                               "guilduserindexcode",
                                               "current_servertime",
                                               "guild_usershop2 item_id=3"};
    EXPECT_EQ(sent({{"guilduserindexcode", {}},
                    {"guildmyguildvalue2", {}},
                    {"current_servertime", {}},
                    {"guild_donationgold", {"donation_gold", "buff_id"}},
                    {"guild_usershop2", {"item_id"}}}),
              expected);

    const gameserver::GuildState guilds = server->guilds();
    const gameserver::Guild& guild = *guilds.find(kGuild);
    EXPECT_EQ(guild.level, 2);
    EXPECT_EQ(guild.donationTotal, 1000);
    EXPECT_EQ(guild.buffTotals[2], 1000);
    EXPECT_EQ(guild.points, 10);
    EXPECT_EQ(guilds.donors.at(player).points, 0) << "ten points given, ten spent";
    EXPECT_EQ(server->player(player)->gold, 49000.0);
}

// The master of ten days, with 12,000 gold in the doll's pool and 30 world-guild points.
TEST_F(GuildBuffHostRoad, AMasterUpgradesTheDollFeedsItsPoolAndBuysWithWorldGuildPoints) {
    start("guildbuffworld");
    const int player = server->exampleCast().player;

    play("guildbuffworldroad.script",
         {"ServerChoosePopup", "LogoScene", "IntroScene", "MainScene", "GuildScene", "GuildScene", "GuildShopScene", "GuildScene"});
    // My guild's card for the panel, the upgrade of the doll screen's third row (HP), the pool's
    // donation followed by my guild's card again, the shop's first row.
    const std::vector<std::string> expected = {"guildmyguildvalue2", "worldguilddollupgrade type=3",
                                               "worldguilddolldonation donation=5000", "guildmyguildvalue2",
                                               "wroldguildshop item_id=1"};
    EXPECT_EQ(sent({{"guildmyguildvalue2", {}},
                    {"worldguilddollupgrade", {"type"}},
                    {"worldguilddolldonation", {"donation"}},
                    {"wroldguildshop", {"item_id"}}}),
              expected);

    const gameserver::WorldWarState war = server->worldWar();
    const gameserver::WarGuild& side = war.guilds.at(kGuild);
    EXPECT_EQ(side.doll.hpLevel, 2);
    EXPECT_EQ(side.doll.attackLevel, 1);
    EXPECT_EQ(side.donationPool, 12000 - 10000 + 5000);
    EXPECT_EQ(war.members.at(player).points, 0);
    EXPECT_EQ(server->player(player)->gold, 45000.0);
}

}  // namespace
