// Leaving the infinite tower's battle from its pause, played by the host program against the
// loopback game server over real HTTP: the tower-leave example's player, past stage 40, on a new
// device, enters floor 1, pauses, leaves and confirms. The run's ticket use is answered, its
// ticket spent as for a lost floor, and both sides end on floor 1 with the same tickets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameRules.h"
#include "GameServer.h"
#include "HostRun.h"
#include "engine/storage/SettingsStore.h"

namespace {

using mainroad_test::HostRun;

const char* const kDevice = "7ea47ea47ea47ea47ea47ea47ea47ea4";

TEST(TowerLeaveHostRoad, ARunLeftFromThePauseSpendsItsTicketAndReturnsToTown) {
    gameserver::GameServer server(mainroad_test::exampleServerOptions("towerleave", kDevice));
    ASSERT_TRUE(server.start());
    const int userIndex = server.exampleCast().player;
    const std::size_t before = server.requests().size();

    HostRun leave(server.port(), {"--script", mainroad_test::sourceDir() + "/config/towerleaveroad.script"});
    mainroad_test::writeDeviceId(leave, kDevice);
    ASSERT_TRUE(leave.run()) << "the leave road did not end in time";
    ASSERT_EQ(leave.exitCode(), 0) << leave.errors() << leave.output();
    const std::vector<std::string> expected = {"ServerChoosePopup", "LogoScene", "IntroScene", "MainScene",
                                               "MuhanTopScene", "BattleScene", "MainScene"};
    EXPECT_EQ(leave.scenes(), expected) << leave.output();

    std::vector<std::string> uses;
    const std::vector<gameserver::RequestRecord> records = server.requests();
    for (std::size_t i = before; i < records.size(); ++i) {
        const gameserver::RequestRecord& r = records[i];
        EXPECT_EQ(r.status, 200) << r.path << ": " << r.refusal;
        EXPECT_TRUE(r.refusal.empty() || mainroad_test::isNewDevicesFirstNickname(r)) << r.path << ": " << r.refusal;
        if (r.path == "/ticketuse3.php") uses.push_back(r.param("code"));
    }
    EXPECT_EQ(uses, (std::vector<std::string>{"11"}));

    const auto stored = server.player(userIndex);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->tower.floor, 1);
    EXPECT_EQ(gameserver::GameRules::ticketsNow(*stored, mainroad_test::kClock), 23);
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    ASSERT_TRUE(store.open(leave.dataFolder() + "/settings.db"));
    EXPECT_EQ(store.getInt("savsetmyticketvalue", -1), 23);
    EXPECT_EQ(store.getInt("savmuhanstage", -1), 1);
    store.close();
}

}  // namespace
