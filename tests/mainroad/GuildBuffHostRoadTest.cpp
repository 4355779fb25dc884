// The guild's economy end to end: the host program plays a member of a guild (in it for two days,
// with 50,000 gold and ten donation points) into the guild town and through the guild shop, where
// five stamina tickets are bought for the ten points, and home again, against the loopback game
// server over real HTTP.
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

TEST(GuildBuffHostRoad, AMemberBuysInTheGuildShopWithDonationPoints) {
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
        state.donors[player].points = 10;
    });

    HostRun host(server.port(), {"--script", mainroad_test::sourceDir() + "/config/guildbuffroad.script"});
    mainroad_test::prepareReturningDevice(host, kDevice, "Rowan", 10);
    ASSERT_TRUE(host.run()) << "the host did not end in time";
    ASSERT_EQ(host.exitCode(), 0) << host.errors() << host.output();
    const std::vector<std::string> scenes = {"LogoScene", "IntroScene", "MainScene", "GuildScene",
                                             "GuildShopScene", "GuildScene", "MainScene"};
    EXPECT_EQ(host.scenes(), scenes) << host.output();
    EXPECT_EQ(host.unknownResourceLines(), std::vector<std::string>{});

    // The shop opens after the membership read and the server's time; the purchase is one request
    // for the first row's item; every page answered.
    std::vector<std::string> pages;
    for (const gameserver::RequestRecord& r : server.requests()) {
        EXPECT_EQ(r.status, 200) << r.method << " " << r.path << ": " << r.refusal;
        if (r.path == "/guilduserindexcode.php" || r.path == "/current_servertime.php" || r.path == "/guild_usershop2.php") {
            pages.push_back(r.path);
        }
    }
    const std::vector<std::string> expected = {"/guilduserindexcode.php", "/guilduserindexcode.php",
                                               "/current_servertime.php", "/guild_usershop2.php"};
    EXPECT_EQ(pages, expected);
    EXPECT_EQ(server.guilds().donors.at(player).points, 0);
    server.stop();
}

}  // namespace
