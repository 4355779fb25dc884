// The guild's economy end to end: the host program plays a member of a guild (in it for two days,
// with 50,000 gold) into the guild town, opens my guild's panel and its buff screen, gives 1,000
// gold to a buff, which raises the guild to level 2, and spends the donation's ten points in the
// guild shop on five stamina tickets; and the master of a guild of the world guild war, who raises
// the guardian doll's HP from the guild's pool, gives gold to the pool and spends world-guild
// points in the world guild shop; against the loopback game server over real HTTP.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameServer.h"
#include "HostRun.h"

namespace {

using mainroad_test::HostRun;

const char* const kDevice = "b0ffb0ffb0ffb0ffb0ffb0ffb0ffb0ff";
constexpr int kGuild = 1207;
constexpr long long kDay = 86400;

TEST(GuildBuffHostRoad, AMemberDonatesRaisesTheGuildLevelAndBuysWithThePoints) {
    gameserver::GameServer server(mainroad_test::roadServerOptions());
    ASSERT_TRUE(server.start());
    const int master = server.makePlayer("b0ffb0ffb0ffb0ffb0ffb0ffb0ff0001", [](gameserver::Player& p) {
        p.nickname = "Maple";
        p.nicknameMade = true;
    });
    const int player = server.makePlayer(kDevice, [](gameserver::Player& p) {
        p.nickname = "Rowan";
        p.nicknameMade = true;
        p.level = 30;
        p.gold = 50000;
    });
    server.editGuilds([&](gameserver::GuildState& state) {
        gameserver::Guild& guild = state.guilds[kGuild];
        guild.index = kGuild;
        guild.name = "Tide";
        guild.masterIndex = master;
        guild.members = {{master, mainroad_test::kClock - 10 * kDay, 0, 0}, {player, mainroad_test::kClock - 2 * kDay, 0, 0}};
    });

    HostRun host(server.port(), {"--script", mainroad_test::sourceDir() + "/config/guildbuffroad.script"});
    mainroad_test::prepareReturningDevice(host, kDevice, "Rowan", 10);
    ASSERT_TRUE(host.run()) << "the host did not end in time";
    ASSERT_EQ(host.exitCode(), 0) << host.errors() << host.output();
    const std::vector<std::string> scenes = {"LogoScene", "IntroScene", "MainScene", "GuildScene",
                                             "GuildShopScene", "GuildScene", "MainScene"};
    EXPECT_EQ(host.scenes(), scenes) << host.output();
    EXPECT_EQ(host.unknownResourceLines(), std::vector<std::string>{});

    // The panel after the membership read and my guild's card; the donation after the server's
    // time; the shop after the membership read and the server's time again; every page answered.
    std::vector<std::string> pages;
    const gameserver::RequestRecord* donation = nullptr;
    const gameserver::RequestRecord* purchase = nullptr;
    for (const gameserver::RequestRecord& r : server.requests()) {
        EXPECT_EQ(r.status, 200) << r.method << " " << r.path << ": " << r.refusal;
        if (r.path == "/guilduserindexcode.php" || r.path == "/guildmyguildvalue2.php" ||
            r.path == "/current_servertime.php" || r.path == "/guild_donationgold.php" ||
            r.path == "/guild_usershop2.php") {
            pages.push_back(r.path);
        }
        if (r.path == "/guild_donationgold.php") donation = &r;
        if (r.path == "/guild_usershop2.php") purchase = &r;
    }
    const std::vector<std::string> expected = {
        "/guilduserindexcode.php", "/guilduserindexcode.php", "/guildmyguildvalue2.php", "/current_servertime.php",
        "/guild_donationgold.php", "/guilduserindexcode.php", "/current_servertime.php", "/guild_usershop2.php"};
    EXPECT_EQ(pages, expected);
    ASSERT_NE(donation, nullptr);
    ASSERT_NE(purchase, nullptr);
    // The front-most row is the third buff's; the shop's first row is the stamina tickets.
    EXPECT_EQ(donation->param("donation_gold"), "1000");
    EXPECT_EQ(donation->param("buff_id"), "3");
    EXPECT_EQ(purchase->param("item_id"), "3");

    const gameserver::GuildState guilds = server.guilds();
    const gameserver::Guild& guild = *guilds.find(kGuild);
    EXPECT_EQ(guild.level, 2);
    EXPECT_EQ(guild.donationTotal, 1000);
    EXPECT_EQ(guild.buffTotals[2], 1000);
    EXPECT_EQ(guild.points, 10);
    EXPECT_EQ(guilds.donors.at(player).points, 0) << "ten points given, ten spent";
    EXPECT_EQ(server.player(player)->gold, 49000.0);
    server.stop();
}

TEST(GuildBuffHostRoad, AMasterUpgradesTheDollFeedsItsPoolAndBuysWithWorldGuildPoints) {
    gameserver::GameServer server(mainroad_test::roadServerOptions());
    ASSERT_TRUE(server.start());
    const int player = server.makePlayer(kDevice, [](gameserver::Player& p) {
        p.nickname = "Rowan";
        p.nicknameMade = true;
        p.level = 80;
        p.gold = 50000;
    });
    server.editGuilds([&](gameserver::GuildState& state) {
        gameserver::Guild& guild = state.guilds[kGuild];
        guild.index = kGuild;
        guild.name = "Tide";
        guild.masterIndex = player;
        guild.members = {{player, mainroad_test::kClock - 10 * kDay, 0, 0}};
    });
    server.editWorldWar([&](gameserver::WorldWarState& war) {
        war.guilds[kGuild].donationPool = 12000;
        war.members[player].points = 30;
    });

    HostRun host(server.port(), {"--script", mainroad_test::sourceDir() + "/config/guildbuffworldroad.script"});
    mainroad_test::prepareReturningDevice(host, kDevice, "Rowan", 10);
    ASSERT_TRUE(host.run()) << "the host did not end in time";
    ASSERT_EQ(host.exitCode(), 0) << host.errors() << host.output();
    const std::vector<std::string> scenes = {"LogoScene", "IntroScene", "MainScene", "GuildScene", "GuildScene",
                                             "GuildShopScene", "GuildScene"};
    EXPECT_EQ(host.scenes(), scenes) << host.output();
    EXPECT_EQ(host.unknownResourceLines(), std::vector<std::string>{});

    // My guild's card for the panel, the upgrade of the doll screen's third row (HP), the pool's
    // donation followed by my guild's card again, the shop's first row; every page answered.
    std::vector<std::string> pages;
    for (const gameserver::RequestRecord& r : server.requests()) {
        EXPECT_EQ(r.status, 200) << r.method << " " << r.path << ": " << r.refusal;
        if (r.path == "/worldguilddollupgrade.php") pages.push_back("upgrade type " + r.param("type"));
        if (r.path == "/worldguilddolldonation.php") pages.push_back("donation " + r.param("donation"));
        if (r.path == "/guildmyguildvalue2.php") pages.push_back("my guild");
        if (r.path == "/wroldguildshop.php") pages.push_back("shop item " + r.param("item_id"));
    }
    const std::vector<std::string> expected = {"my guild", "upgrade type 3", "donation 5000", "my guild",
                                               "shop item 1"};
    EXPECT_EQ(pages, expected);

    const gameserver::WorldWarState war = server.worldWar();
    const gameserver::WarGuild& side = war.guilds.at(kGuild);
    EXPECT_EQ(side.doll.hpLevel, 2);
    EXPECT_EQ(side.doll.attackLevel, 1);
    EXPECT_EQ(side.donationPool, 12000 - 10000 + 5000);
    EXPECT_EQ(war.members.at(player).points, 0);
    EXPECT_EQ(server.player(player)->gold, 45000.0);
    server.stop();
}

}  // namespace
