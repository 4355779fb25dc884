// The video channel's reward in the guild hub end to end: the host program plays a returning
// guild member into the guild town, through the notice page's channel bar to the hub's offer and
// its claim, against the loopback game server over real HTTP.
#include <gtest/gtest.h>

#include <string>

#include "GameServer.h"
#include "HostRun.h"

namespace {

using mainroad_test::HostRun;

const char* const kDevice = "c4a77e1c4a77e1c4a77e1c4a77e1c4a7";

TEST(GuildChannelHostRoad, TheNoticePagesChannelBarLeadsToTheHubsRewardOffer) {
    gameserver::GameServer server(mainroad_test::roadServerOptions());
    ASSERT_TRUE(server.start());
    const int player = server.makePlayer(kDevice, [](gameserver::Player& p) {
        p.nickname = "Rowan";
        p.nicknameMade = true;
        p.level = 80;
        p.diamonds = 1050;
        p.guildIndex = 41;
        p.guildCode = 2;
    });

    HostRun host(server.port(), {"--script", mainroad_test::sourceDir() + "/config/guildchannelroad.script"});
    mainroad_test::prepareReturningDevice(host, kDevice, "Rowan", 10);
    ASSERT_TRUE(host.run()) << "the host did not end in time";
    ASSERT_EQ(host.exitCode(), 0) << host.errors() << host.output();

    int claims = 0;
    for (const gameserver::RequestRecord& r : server.requests()) {
        EXPECT_EQ(r.status, 200) << r.method << " " << r.path << ": " << r.refusal;
        if (r.path == "/reserve_reward.php") ++claims;
    }
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(server.player(player)->diamonds, 1350);
    EXPECT_TRUE(server.player(player)->channelRewardTaken);
    server.stop();
}

}  // namespace
