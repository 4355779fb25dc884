// The gold mine played by the host program against the loopback game server over real HTTP: the
// gold-mine example's player, at level 30 on a new device, starts a cycle from the town's
// gold-mine building; the server's clock moves on two and a quarter hours; the next session, on
// another new device of the same id, collects, sees the collect result, goes back and finds the
// next cycle digging. Both sides hold the same gold.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameServer.h"
#include "HostRun.h"

namespace {

using mainroad_test::HostRun;

std::atomic<long long> serverClock{mainroad_test::kClock};

const char* const kDevice = "901d901d901d901d901d901d901d901d";

gameserver::GameServerOptions movableClock() {
    gameserver::GameServerOptions options = mainroad_test::exampleServerOptions("goldmine", kDevice);
    options.clock = [] { return static_cast<std::int64_t>(serverClock.load()); };
    return options;
}

class GoldMineHostRoad : public ::testing::Test {
protected:
    GoldMineHostRoad() : server((serverClock = mainroad_test::kClock, movableClock())) {}
    void SetUp() override { ASSERT_TRUE(server.start()); }
    void TearDown() override { server.stop(); }

    std::vector<std::string> mineRequests(std::size_t from) const {
        // From the gold mine's building on (the full load reads the bag too).
        std::vector<std::string> out;
        const auto requests = server.requests();
        for (std::size_t i = from; i < requests.size(); ++i) {
            const auto& r = requests[i];
            if (out.empty() && r.path != "/goldmake_enter.php") continue;
            if (r.path == "/goldmake_enter.php" || r.path == "/bag.php") out.push_back(r.path);
            if (r.path == "/goldmake3.php") out.push_back(r.path + " " + r.param("client_gold"));
        }
        return out;
    }

    gameserver::GameServer server;
};

TEST_F(GoldMineHostRoad, AStartTheClockMovedOnACollectAndTheNextCycle) {
    const int userIndex = server.exampleCast().player;

    std::size_t before = server.requests().size();
    HostRun start(server.port(), {"--script", mainroad_test::sourceDir() + "/config/goldmineroad.script"});
    mainroad_test::writeDeviceId(start, kDevice);
    ASSERT_TRUE(start.run()) << "the start did not end in time";
    ASSERT_EQ(start.exitCode(), 0) << start.errors() << start.output();
    EXPECT_EQ(mineRequests(before), (std::vector<std::string>{"/goldmake_enter.php", "/bag.php", "/goldmake3.php 0"}));
    EXPECT_EQ(server.player(userIndex)->dungeon.mineEnd, mainroad_test::kClock + 43200);

    // Two and a quarter hours on: 135 minutes of 2,010 x 30 / 720 = 83.75 gold are 11,306.
    serverClock = mainroad_test::kClock + 8100;
    before = server.requests().size();
    HostRun collect(server.port(), {"--script", mainroad_test::sourceDir() + "/config/goldcollectroad.script"});
    mainroad_test::writeDeviceId(collect, kDevice);
    ASSERT_TRUE(collect.run()) << "the collect did not end in time";
    ASSERT_EQ(collect.exitCode(), 0) << collect.errors() << collect.output();
    const std::vector<std::string> scenes = collect.scenes();
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), "GoldMirrorEndScene"), scenes.end()) << collect.output();
    EXPECT_EQ(scenes.back(), "MainScene");
    EXPECT_EQ(mineRequests(before), (std::vector<std::string>{"/goldmake_enter.php", "/bag.php", "/goldmake3.php 11306",
                                                               "/goldmake3.php 0"}));
    const auto stored = server.player(userIndex);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->gold, 12306.0);
    EXPECT_EQ(stored->dungeon.mineEnd, mainroad_test::kClock + 8100 + 43200);

    // Every text of the mine's screens is in the text table.
    std::istringstream lines(collect.log());
    for (std::string line; std::getline(lines, line);) EXPECT_EQ(line.find("!!!! text \""), std::string::npos) << line;
}

}  // namespace
