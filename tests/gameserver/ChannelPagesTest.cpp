// The video channel's reward page on the loopback server: one grant per account, a re-send of
// the granting claim answered as the first, and the full load's report of it.
#include <gtest/gtest.h>

#include "GameClient.h"
#include "GameServer.h"

using gameserver::GameServer;
using gameserver::GameServerOptions;

namespace {

GameServerOptions quiet() {
    GameServerOptions o;
    o.logSink = [](const std::string&) {};
    return o;
}

TEST(ChannelPages, TheRewardIsGrantedOnceAndReportedByTheFullLoad) {
    GameServer server{quiet()};
    ASSERT_TRUE(server.start());
    GameClient client{server.port()};
    client.bootNewDevice("device-channel");
    const auto diamonds = [&] { return server.player(client.userIndex)->diamonds; };
    const auto reported = [&] {
        return client.post("userallvalue9", {{"timezone", "UTC"}}).integer(0, "reserve_reward");
    };
    const int start = diamonds();
    EXPECT_EQ(reported(), 0);

    EXPECT_EQ(client.post("reserve_reward").lastInteger("return"), 0);
    EXPECT_EQ(diamonds(), start + 300);
    EXPECT_EQ(client.resend().lastInteger("return"), 0) << "a re-send is answered as the first";
    EXPECT_EQ(diamonds(), start + 300);

    EXPECT_EQ(reported(), 1);
    EXPECT_EQ(client.post("reserve_reward").lastInteger("return"), 1) << "a later claim is refused";
    EXPECT_EQ(diamonds(), start + 300);
    server.stop();
}

}  // namespace
