// The infinite tower's road played by the host program against the loopback game server over
// real HTTP: the tower example's player, past stage 40 with strong gear, on a new device, plays
// the tower script: floor 1's battle and its result, the tower on floor 2 and its sweep, the
// tower on floor 3 and back to the town. Both sides end on floor 3 with the same tickets.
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

const char* const kDevice = "70e470e470e470e470e470e470e470e4";

class TowerHostRoad : public ::testing::Test {
protected:
    TowerHostRoad() : server(mainroad_test::exampleServerOptions("tower", kDevice)) {}
    void SetUp() override { ASSERT_TRUE(server.start()); }
    void TearDown() override { server.stop(); }

    // The tower's pages the server answered, from a request on.
    std::vector<std::string> towerRequests(std::size_t from) const {
        std::vector<std::string> out;
        const auto requests = server.requests();
        for (std::size_t i = from; i < requests.size(); ++i) {
            const auto& r = requests[i];
            if (r.path != "/ticketcheck3.php" && r.path != "/dungeonend5.php" && r.path != "/dungeonsotangend3.php") continue;
            out.push_back(r.path + (r.param("stage").empty() ? "" : " " + r.param("stage")) + " " + std::to_string(r.status));
        }
        return out;
    }

    gameserver::GameServer server;
};

TEST_F(TowerHostRoad, ClimbSweepAndBackToTown) {
    const int userIndex = server.exampleCast().player;
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    const std::size_t before = server.requests().size();

    HostRun tower(server.port(), {"--script", mainroad_test::sourceDir() + "/config/towerroad.script"});
    mainroad_test::writeDeviceId(tower, kDevice);
    ASSERT_TRUE(tower.run()) << "the tower road did not end in time";
    ASSERT_EQ(tower.exitCode(), 0) << tower.errors() << tower.output();

    const std::vector<std::string> expected = {"ServerChoosePopup", "LogoScene", "IntroScene", "MainScene", "MuhanTopScene",
                                               "BattleScene",   "GameOverScene", "MuhanTopScene", "GameOverScene",
                                               "MuhanTopScene", "MainScene"};
    EXPECT_EQ(tower.scenes(), expected) << tower.output();
    EXPECT_EQ(towerRequests(before), (std::vector<std::string>{"/ticketcheck3.php 200", "/dungeonend5.php 1 200",
                                                               "/dungeonsotangend3.php 2 200"}));

    // A ticket for the battle, a ticket and a sweep ticket for the sweep; floor 3 of best 3.
    const auto stored = server.player(userIndex);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->tower.floor, 3);
    EXPECT_EQ(stored->tower.best, 3);
    EXPECT_EQ(gameserver::GameRules::ticketsNow(*stored, mainroad_test::kClock), 22);
    EXPECT_EQ(stored->sweepTickets, 2);
    ASSERT_TRUE(store.open(tower.dataFolder() + "/settings.db"));
    EXPECT_EQ(store.getInt("savmuhanstage", -1), 3);
    EXPECT_EQ(store.getInt("savtopmuhanstage", -1), 3);
    EXPECT_EQ(store.getInt("savsetmysotangvalue", -1), 2);
    store.close();

    // Every text of the tower's screens is in the text table.
    std::istringstream lines(tower.log());
    for (std::string line; std::getline(lines, line);) EXPECT_EQ(line.find("!!!! text \""), std::string::npos) << line;
}

}  // namespace
