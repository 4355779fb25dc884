// The cave's roads played by the host program against the loopback game server over real HTTP:
// the cave example's player (level 11, 15 tickets and sweep tickets, stage 12 reached, strong
// gear), on a new device, plays the cave script: the battle of cave 1 and its result, then a
// sweep whose result sweeps again by itself three times until the tickets run out. Both sides
// end with the same tickets and the boxes in the bag.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameRules.h"
#include "GameServer.h"
#include "HostRun.h"
#include "engine/storage/SettingsStore.h"

namespace {

using mainroad_test::HostRun;

const char* const kDevice = "ca7eca7eca7eca7eca7eca7eca7eca7e";

class CaveHostRoad : public ::testing::Test {
protected:
    CaveHostRoad() : server(mainroad_test::exampleServerOptions("cave", kDevice)) {}
    void SetUp() override { ASSERT_TRUE(server.start()); }
    void TearDown() override { server.stop(); }

    // The cave's pages the server answered, with their codes, from a request on.
    std::vector<std::string> caveRequests(std::size_t from) const {
        std::vector<std::string> out;
        const auto requests = server.requests();
        for (std::size_t i = from; i < requests.size(); ++i) {
            const auto& r = requests[i];
            if (r.path != "/ticketcheck3.php" && r.path != "/ticketuse3.php" && r.path != "/caveend.php") continue;
            out.push_back(r.path + (r.param("code").empty() ? "" : " " + r.param("code")) + " " +
                          std::to_string(r.status));
        }
        return out;
    }

    gameserver::GameServer server;
};

TEST_F(CaveHostRoad, TheBattleThenASweepAndThreeAutomaticSweeps) {
    const int userIndex = server.exampleCast().player;
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    const std::size_t before = server.requests().size();

    HostRun cave(server.port(), {"--script", mainroad_test::sourceDir() + "/config/caveroad.script"});
    mainroad_test::writeDeviceId(cave, kDevice);
    ASSERT_TRUE(cave.run()) << "the cave road did not end in time";
    ASSERT_EQ(cave.exitCode(), 0) << cave.errors() << cave.output();

    const std::vector<std::string> scenes = cave.scenes();
    const std::vector<std::string> expected = {"ServerChoosePopup", "LogoScene", "IntroScene", "MainScene", "BattleScene",
                                               "CaveEndScene", "MainScene",    "CaveEndScene", "CaveEndScene",
                                               "CaveEndScene", "CaveEndScene"};
    EXPECT_EQ(scenes, expected) << cave.output();
    EXPECT_EQ(caveRequests(before),
              (std::vector<std::string>{"/ticketcheck3.php 2 200", "/ticketuse3.php 2 200", "/caveend.php 200",
                                        "/ticketuse3.php 10 200", "/caveend.php 200", "/ticketuse3.php 10 200",
                                        "/caveend.php 200", "/ticketuse3.php 10 200", "/caveend.php 200",
                                        "/ticketuse3.php 10 200", "/caveend.php 200"}));

    // The server spent 3 tickets a run and 3 sweep tickets a sweep, and booked every box; the
    // device holds the same.
    const auto stored = server.player(userIndex);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(gameserver::GameRules::ticketsNow(*stored, mainroad_test::kClock), 0);
    EXPECT_EQ(stored->sweepTickets, 3);
    int boxes = 0;
    for (const auto& r : server.requests())
        if (r.path == "/caveend.php") boxes += std::stoi(r.param("boxvalue"));
    EXPECT_GE(boxes, 5);
    EXPECT_LE(boxes, 15);
    EXPECT_EQ(stored->bag1[4], boxes);
    ASSERT_TRUE(store.open(cave.dataFolder() + "/settings.db"));
    EXPECT_EQ(store.getInt("savsetmyticketvalue", -1), 0);
    EXPECT_EQ(store.getInt("savsetmysotangvalue", -1), 3);
    EXPECT_EQ(store.getInt("savsetbagvalue[4]", -1), boxes);
    store.close();

    // Every text of the cave's screens is in the text table.
    std::istringstream lines(cave.log());
    for (std::string line; std::getline(lines, line);) EXPECT_EQ(line.find("!!!! text \""), std::string::npos) << line;
}

}  // namespace
