// The boot road's requests through the request runner, over real HTTP to the loopback game
// server: what the client puts on the wire is what a game server reads, and its replies land
// where the screens look for them.
#include <gtest/gtest.h>

#include "LoopbackRunner.h"

namespace {

using BootRoadLoopback = LoopbackRunner;

TEST_F(BootRoadLoopback, VersionServersAccountSessionNicknameTitleAndLoad) {
    store().setString("savuuid", "device-7f00aa01");
    data.setrealphoneservercnt(1);

    ASSERT_TRUE(run(52, 1));
    EXPECT_EQ(data.getserverversion(0), 176);
    ASSERT_TRUE(run(54, 1));
    EXPECT_EQ(data.getservercode(1), 12);
    EXPECT_EQ(GameManager::getInstance()->serverCode[1], 1);

    ASSERT_TRUE(run(35, 1));
    EXPECT_EQ(data.getserverreturnvalue(), 1);
    ASSERT_TRUE(run(40, 1));
    const int userIndex = data.getrecaccessindex();
    ASSERT_GT(userIndex, 0);
    const auto player = server.player(userIndex);
    ASSERT_TRUE(player.has_value());
    EXPECT_EQ(player->deviceKey, "device-7f00aa01");
    EXPECT_EQ(store().getString("savaccesstoken"), player->accessToken);

    data.setsenduservaluecnt(11);
    store().setString("savlastidchange", "Thornling");
    ASSERT_TRUE(run(45, 1));
    EXPECT_EQ(server.player(userIndex)->nickname, "Thornling");

    ASSERT_TRUE(run(16, 1));
    EXPECT_NE(GameManager::getInstance()->loginStamp, 0);
    ASSERT_TRUE(run(36, 1));
    EXPECT_EQ(data.getreloadonoff(), 0);
    EXPECT_EQ(store().getString("savsetmyidchar"), "Thornling");
    EXPECT_EQ(data.getmainlv(), server.player(userIndex)->level);

    // Nothing had to be sent twice.
    EXPECT_EQ(server.requests().size(), 7u);
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("device-7f00aa01"), std::string::npos) << line;
        EXPECT_EQ(line.find(player->accessToken), std::string::npos) << line;
    }
}

}  // namespace
