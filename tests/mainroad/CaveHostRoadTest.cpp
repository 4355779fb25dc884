// The cave's roads played by the host program against the loopback game server over real HTTP:
// a player made by the main job's road, brought on by the server to the cave (level 11, 15
// tickets and sweep tickets, stage 12 reached, strong gear) and on the device past the
// tutorial, plays the cave script: the battle of cave 1 and its result, then a sweep whose
// result sweeps again by itself three times until the tickets run out. Both sides end with the
// same tickets and the boxes in the bag.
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

class CaveHostRoad : public ::testing::Test {
protected:
    CaveHostRoad() : server(mainroad_test::roadServerOptions()) {}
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
    // The main job's road makes the account on this device.
    HostRun first(server.port());
    ASSERT_TRUE(first.run()) << "the main road did not end in time";
    ASSERT_EQ(first.exitCode(), 0) << first.errors();
    const auto made = server.playerByDeviceKey(first.deviceId());
    ASSERT_TRUE(made.has_value());
    const int userIndex = made->userIndex;
    server.editPlayer(userIndex, [](gameserver::Player& p) {
        p.level = 11;
        p.xp = 0;
        p.tickets = 15;
        p.ticketFullAt = mainroad_test::kClock;
        p.sweepTickets = 15;
        p.progress[0] = 12;
        for (std::size_t slot = 0; slot < 3; ++slot) {
            p.equipped[slot] = 30;
            p.equippedPlus[slot] = 9;
        }
        p.bag1[4] = 0;
    });
    ASSERT_EQ(mainroad_test::finishTutorialOnDevice(first), userIndex);
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    const std::size_t before = server.requests().size();

    // The same device again, on the cave script.
    HostRun cave(server.port(), {"--data", first.dataFolder(), "--script",
                                 mainroad_test::sourceDir() + "/config/caveroad.script"});
    ASSERT_TRUE(cave.run()) << "the cave road did not end in time";
    ASSERT_EQ(cave.exitCode(), 0) << cave.errors() << cave.output();

    const std::vector<std::string> scenes = cave.scenes();
    const std::vector<std::string> expected = {"LogoScene",    "IntroScene",   "MainScene",    "BattleScene",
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
    ASSERT_TRUE(store.open(first.dataFolder() + "/settings.db"));
    EXPECT_EQ(store.getInt("savsetmyticketvalue", -1), 0);
    EXPECT_EQ(store.getInt("savsetmysotangvalue", -1), 3);
    EXPECT_EQ(store.getInt("savsetbagvalue[4]", -1), boxes);
    store.close();

    // Every text of the cave's screens is in the text table.
    std::istringstream lines(cave.log());
    for (std::string line; std::getline(lines, line);) EXPECT_EQ(line.find("!!!! text \""), std::string::npos) << line;
}

}  // namespace
