// Leaving the infinite tower's battle from its pause, played by the host program against the
// loopback game server over real HTTP: a player made by the main job's road, brought on by the
// server past stage 40 and on the device past the tutorial, enters floor 1, pauses, leaves and
// confirms. The run's ticket use is answered, its ticket spent as for a lost floor, and both sides
// end on floor 1 with the same tickets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameRules.h"
#include "GameServer.h"
#include "HostRun.h"
#include "engine/storage/SettingsStore.h"

namespace {

using mainroad_test::HostRun;

TEST(TowerLeaveHostRoad, ARunLeftFromThePauseSpendsItsTicketAndReturnsToTown) {
    gameserver::GameServer server(mainroad_test::roadServerOptions());
    ASSERT_TRUE(server.start());
    HostRun first(server.port());
    ASSERT_TRUE(first.run()) << "the main road did not end in time";
    ASSERT_EQ(first.exitCode(), 0) << first.errors();
    const int userIndex = mainroad_test::finishTutorialOnDevice(first);
    ASSERT_TRUE(server.editPlayer(userIndex, [](gameserver::Player& p) {
        p.level = 20;
        p.tickets = 24;
        p.ticketFullAt = mainroad_test::kClock;
        p.progress[0] = 45;
    }));
    const std::size_t before = server.requests().size();

    HostRun leave(server.port(), {"--data", first.dataFolder(), "--script",
                                  mainroad_test::sourceDir() + "/config/towerleaveroad.script"});
    ASSERT_TRUE(leave.run()) << "the leave road did not end in time";
    ASSERT_EQ(leave.exitCode(), 0) << leave.errors() << leave.output();
    const std::vector<std::string> expected = {"LogoScene", "IntroScene", "MainScene", "MuhanTopScene", "BattleScene",
                                               "MainScene"};
    EXPECT_EQ(leave.scenes(), expected) << leave.output();

    std::vector<std::string> uses;
    const std::vector<gameserver::RequestRecord> records = server.requests();
    for (std::size_t i = before; i < records.size(); ++i) {
        const gameserver::RequestRecord& r = records[i];
        EXPECT_EQ(r.status, 200) << r.path << ": " << r.refusal;
        EXPECT_TRUE(r.refusal.empty()) << r.path << ": " << r.refusal;
        if (r.path == "/ticketuse3.php") uses.push_back(r.param("code"));
    }
    EXPECT_EQ(uses, (std::vector<std::string>{"11"}));

    const auto stored = server.player(userIndex);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->tower.floor, 1);
    EXPECT_EQ(gameserver::GameRules::ticketsNow(*stored, mainroad_test::kClock), 23);
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    ASSERT_TRUE(store.open(first.dataFolder() + "/settings.db"));
    EXPECT_EQ(store.getInt("savsetmyticketvalue", -1), 23);
    EXPECT_EQ(store.getInt("savmuhanstage", -1), 1);
    store.close();
}

}  // namespace
